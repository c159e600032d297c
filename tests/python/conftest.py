"""What the tests of the Python module share: the tamrel-scene they compare
it with (TAMREL_SCENE, else the one on PATH), and the module they test, as
imported (from the build's folder or from where it is installed)."""

import os
import shutil
import subprocess

import pytest

import tamrel


def pytest_report_header(config):
    return f"tamrel {tamrel.__version__} from {os.path.dirname(tamrel.__file__)}"


@pytest.fixture(scope="session")
def scene():
    """Runs tamrel-scene with the arguments and returns its standard output."""
    program = os.environ.get("TAMREL_SCENE") or shutil.which("tamrel-scene")
    if program is None:
        pytest.fail("no tamrel-scene: set TAMREL_SCENE or put it on PATH")

    def run(*arguments):
        return subprocess.run([program, "--quiet", *map(str, arguments)], check=True, capture_output=True).stdout

    return run

"""The extension of the Python module tamrel, built by the project's own
CMake for the interpreter that runs this (pip's), and put beside the
package's Python files in the wheel. pyproject.toml says the rest."""

import os
import re
import shutil
import subprocess
import sys
import sysconfig
from pathlib import Path

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

SOURCE = Path(__file__).resolve().parent


def version() -> str:
    found = re.search(r"project\(Tamrel VERSION ([0-9.]+)", (SOURCE / "CMakeLists.txt").read_text())
    if found is None:
        raise RuntimeError("CMakeLists.txt names no project version")
    return found.group(1)


class CMakeExtension(build_ext):
    """Configures the project for this interpreter (the headless core alone,
    no tests), builds the target tamrel_python and copies the extension."""

    def build_extension(self, ext: Extension) -> None:
        build = Path(self.build_temp).resolve() / "cmake"
        generator = ["-G", "Ninja"] if shutil.which("ninja") and not (build / "CMakeCache.txt").exists() else []
        # TAMREL_WERROR=1 makes warnings errors, as in the project's presets.
        werror = "ON" if os.environ.get("TAMREL_WERROR") == "1" else "OFF"
        subprocess.run(["cmake", "-S", str(SOURCE), "-B", str(build), *generator, "-DCMAKE_BUILD_TYPE=Release",
                        "-DTAMREL_BUILD_TESTS=OFF", "-DTAMREL_WITH_FLTK=OFF", f"-DTAMREL_WARNINGS_AS_ERRORS={werror}",
                        f"-DPython3_EXECUTABLE={sys.executable}"], check=True)
        jobs = os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL") or str(min(6, os.cpu_count() or 1))
        subprocess.run(["cmake", "--build", str(build), "--target", "tamrel_python", "--parallel", jobs], check=True)
        built = build / "python" / "tamrel" / ("_tamrel" + sysconfig.get_config_var("EXT_SUFFIX"))
        if not built.exists():
            raise RuntimeError(f"CMake built no {built.name} for {sys.executable}")
        target = Path(self.get_ext_fullpath(ext.name))
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(built, target)


setup(version=version(), ext_modules=[Extension("tamrel._tamrel", sources=[])], cmdclass={"build_ext": CMakeExtension})

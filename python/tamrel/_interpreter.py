"""Whether this interpreter can load the package before it tries: numpy
importable, and an extension built for this Python beside the package. The
plain ImportError of either ("No module named numpy", "No module named
tamrel._tamrel") says nothing of the interpreter, which is what is wrong."""

from __future__ import annotations

import importlib.machinery
import sys
from pathlib import Path

_EXTENSION = "_tamrel"


def _this_python() -> str:
    return f"{sys.executable or 'this Python'} (Python {sys.version_info.major}.{sys.version_info.minor})"


def check() -> None:
    try:
        import numpy  # noqa: F401
    except ImportError:
        raise ImportError(
            f"tamrel needs numpy, which {_this_python()} cannot import. Install numpy for this interpreter, "
            "or use Debian's /usr/bin/python3 with python3-numpy; a venv sees Debian's numpy when made with "
            "`/usr/bin/python3 -m venv --system-site-packages`"
        ) from None
    folder = Path(__file__).resolve().parent
    loadable = {_EXTENSION + suffix for suffix in importlib.machinery.EXTENSION_SUFFIXES}
    built = sorted(path.name for path in folder.glob(_EXTENSION + ".*") if path.suffix in (".so", ".pyd"))
    if built and not loadable.intersection(built):
        raise ImportError(
            f"tamrel's extension {built[0]} in {folder} was built for another Python than {_this_python()}, "
            f"which loads {_EXTENSION}{importlib.machinery.EXTENSION_SUFFIXES[0]}. Build it for this one: "
            f"`pip install --no-build-isolation .` run by it, or CMake with -DPython3_EXECUTABLE={sys.executable}"
        )

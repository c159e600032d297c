"""A Python caller's input in the plain shapes the extension takes: numbers
of any real kind as float64 arrays, points as pairs of floats, whole numbers
within their ranges (obstacles: _shapes.py). What cannot be made so is
refused here, with TypeError for a wrong kind of thing and ValueError for a
wrong shape or value, each naming the obstacle, point or argument."""

from __future__ import annotations

import decimal
import numbers
import os

import numpy as np

# Kinds of numpy array that hold real numbers: signed and unsigned integers
# and floats. What the others hold, as a message names it.
_REAL_KINDS = "iuf"
_OTHER_KINDS = {"b": "booleans", "c": "complex numbers", "U": "strings", "S": "bytes", "O": "objects",
                "M": "dates", "m": "time spans", "V": "records"}
_INT_MAX = 2**31 - 1


def _kind(value: object) -> str:
    return type(value).__name__


def describe(value: object) -> str:
    """What a value is, as a message names it."""
    return "None" if value is None else _kind(value)


def is_number(value: object) -> bool:
    """A real number of any kind but bool: int, float, Fraction, Decimal,
    numpy's integers and floats."""
    return isinstance(value, (numbers.Real, decimal.Decimal)) and not isinstance(value, (bool, np.bool_))


def _object_array(array: np.ndarray, value: object) -> np.ndarray:
    """An array of Python objects as float64 when each is a number (a
    Fraction, a Decimal, an int too large for numpy); TypeError names the
    first that is not."""
    flat = array.ravel()
    for item in flat:
        if not is_number(item):
            held = "strings" if isinstance(item, str) else f"objects ({_kind(item)})"
            raise TypeError(f"{_kind(value)} of {held}")
    try:
        return np.array([float(item) for item in flat], dtype=np.float64).reshape(array.shape)
    except OverflowError:
        raise ValueError("a number too large for a double") from None


def real_array(value: object) -> np.ndarray:
    """The value as an array of float64. TypeError names what it holds
    instead of real numbers; ValueError from numpy (a ragged list) passes
    through."""
    if isinstance(value, (str, bytes, dict)):
        raise TypeError(_kind(value))
    array = np.asarray(value)
    if array.dtype.kind == "O":
        return _object_array(array, value)
    if array.dtype.kind not in _REAL_KINDS:
        raise TypeError(f"{_kind(value)} of {_OTHER_KINDS.get(array.dtype.kind, array.dtype.name)}")
    return array.astype(np.float64, copy=False)


def point(value: object, name: str) -> tuple[float, float]:
    """A point (x, y): a pair of real numbers, a sequence or an array."""
    try:
        array = real_array(value)
    except TypeError as held:
        raise TypeError(f"the {name} must be a point (x, y) of two numbers, not {held}") from None
    except ValueError:
        raise TypeError(f"the {name} must be a point (x, y) of two numbers, not {_kind(value)}") from None
    if array.shape != (2,):
        raise ValueError(f"the {name} must be a point (x, y), not an array of shape {array.shape}")
    return float(array[0]), float(array[1])


def point_or(value: object, name: str, fallback: tuple[float, float]) -> tuple[float, float]:
    return fallback if value is None else point(value, name)


def pair_array(pairs: object) -> np.ndarray:
    """(start, goal) pairs as an N x 2 x 2 array of float64."""
    if isinstance(pairs, (str, bytes, dict)) or not hasattr(pairs, "__iter__"):
        raise TypeError(f"pairs must be a sequence of (start, goal) pairs or an N x 2 x 2 array, not {_kind(pairs)}")
    try:
        array = real_array(pairs if isinstance(pairs, np.ndarray) else list(pairs))
    except TypeError as held:
        raise TypeError(f"pairs must be made of numbers, (start, goal) of two points (x, y) each, not {held}") from None
    except ValueError:
        raise ValueError("pairs must each be (start, goal), two points (x, y): they make no N x 2 x 2 array") from None
    if array.size == 0:
        return np.empty((0, 2, 2))
    if array.ndim != 3 or array.shape[1:] != (2, 2):
        raise ValueError(f"pairs must make an N x 2 x 2 array, not one of shape {array.shape}")
    return np.ascontiguousarray(array)


def whole(value: object, name: str, low: int, high: int) -> int:
    """A whole number (not a bool) within low to high."""
    if isinstance(value, bool) or not isinstance(value, numbers.Integral):
        raise TypeError(f"{name} must be a whole number, not {_kind(value)}")
    number = int(value)
    if not low <= number <= high:
        raise ValueError(f"{name} is {number}: it must lie within {low} to {high}")
    return number


def threads(value: object) -> int:
    """A number of threads: 0 for the face's own choice, else 1 to 1024."""
    return whole(value, "threads", 0, 1024)


def cursor(value: object, fallback: tuple[float, float]) -> tuple[int, int]:
    """The cursor marker's place, in whole units."""
    x, y = point_or(value, "cursor", fallback)
    if not (x.is_integer() and y.is_integer()) or max(abs(x), abs(y)) > _INT_MAX:
        raise ValueError(f"the cursor ({x!r}, {y!r}) must stand on whole units")
    return int(x), int(y)


def walk_steps(value: object) -> int:
    """The steps of the greedy walk to draw; -1 for none."""
    return -1 if value is None else whole(value, "walk_steps", 0, _INT_MAX)


def path(value: object) -> str | bytes:
    """A file's name: str, bytes or os.PathLike."""
    try:
        return os.fspath(value)
    except TypeError:
        raise TypeError(f"a world file's path must be str, bytes or os.PathLike, not {_kind(value)}") from None

"""Ctrl+C during a long shortest_paths: the KeyboardInterrupt arrives while
the batch runs, stops it before its end and leaves no thread behind; and the
progress callback that tells a caller how far a batch has come."""

import os
import queue
import signal
import threading

import pytest

import tamrel
from test_threads import corner_pairs, grid_world

WORLD = tamrel.World(grid_world(3, 16))
# Some seconds of work on every core, of which an interrupt leaves most undone.
PAIRS = corner_pairs(16, 40000, 1)


def threads_of_this_process():
    return len(os.listdir("/proc/self/task"))


def test_ctrl_c_stops_a_batch_with_its_threads():
    # The progress callback is a queue's put, in C: calling it runs no Python
    # code, where the interrupt would be raised by the interpreter itself,
    # so that only the batch's own look for signals can raise it.
    before = threads_of_this_process()
    told = queue.SimpleQueue()

    def interrupt():
        told.get()
        signal.pthread_kill(threading.main_thread().ident, signal.SIGINT)

    sender = threading.Thread(target=interrupt)
    sender.start()
    with pytest.raises(KeyboardInterrupt):
        WORLD.shortest_paths(PAIRS, progress=told.put)
    sender.join()
    assert threads_of_this_process() == before
    begun = 0
    while not told.empty():
        begun = told.get()
    assert begun < len(PAIRS), "the batch ran to its end before the interrupt stopped it"
    # The world answers as before.
    lengths = [length for _, length in WORLD.shortest_paths(PAIRS[:50])]
    assert lengths == [WORLD.shortest_path(*pair)[1] for pair in PAIRS[:50]]


def test_progress_runs_from_none_begun_to_all():
    told = []
    pairs = PAIRS[:3000]
    WORLD.shortest_paths(pairs, threads=2, progress=lambda begun, total: told.append((begun, total)))
    assert told[0] == (0, len(pairs))
    assert told[-1] == (len(pairs), len(pairs))
    begun = [count for count, _ in told]
    assert begun == sorted(begun)


class Enough(Exception):
    pass


def test_an_exception_in_progress_stops_the_batch_and_passes_on():
    before = threads_of_this_process()
    calls = []

    def progress(begun, total):
        calls.append(begun)
        if len(calls) == 2:
            raise Enough(begun)

    with pytest.raises(Enough):
        WORLD.shortest_paths(PAIRS, progress=progress)
    assert len(calls) == 2 and calls[-1] < len(PAIRS)
    assert threads_of_this_process() == before


def test_progress_must_be_callable():
    with pytest.raises(TypeError, match="progress must be a callable progress"):
        WORLD.shortest_paths(PAIRS[:2], progress=5)

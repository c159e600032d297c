"""The program's facts (the drawing area's place and size, the control ids,
the frame's colours) as the C++ defines them, read from the tamrel_facts
program that prints them, so that no script copies them."""

import subprocess


def read_facts(program):
    """NAME=VALUE lines of tamrel_facts, as a dict of whole numbers."""
    lines = subprocess.run([program], check=True, capture_output=True, text=True).stdout.splitlines()
    return {name: int(value, 0) for name, value in (line.split("=", 1) for line in lines)}

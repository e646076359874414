"""Spread pure, chunked numpy work over the machine's cores.

Every piece is computed by the same function from the same inputs whichever
worker gets it, so the result does not depend on the core count.
"""
import multiprocessing
import os

_TASK = None


def _run(piece):
    return _TASK(*piece)


def map_pieces(task, pieces):
    """[task(*p) for p in pieces], in order; task may use module globals set before the call (workers fork)."""
    global _TASK
    pieces = list(pieces)
    workers = min(len(pieces), os.cpu_count() or 1)
    if workers <= 1 or "fork" not in multiprocessing.get_all_start_methods():
        return [task(*p) for p in pieces]
    _TASK = task
    try:
        with multiprocessing.get_context("fork").Pool(workers) as pool:
            return pool.map(_run, pieces, chunksize=1)
    finally:
        _TASK = None


def spans(count, parts):
    """Split range(count) into about `parts` contiguous (start, stop) spans."""
    size = max(1, -(-count // parts))
    return [(start, min(count, start + size)) for start in range(0, count, size)]

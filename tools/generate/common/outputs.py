"""A generator's output files: written whole, or compared with the committed
ones (--check).  files is a dict of file name -> bytes, in writing order."""

import os
import sys


def write_atomic(path, data):
    """Write data to path through a temporary file beside it, so that a
    failure leaves the old file (or none) and never half a new one."""
    tmp = str(path) + ".tmp"
    try:
        with open(tmp, "wb") as f:
            f.write(data)
        os.replace(tmp, path)
    except BaseException:
        try:
            os.remove(tmp)
        except OSError:
            pass
        raise


def write_files(out_dir, files):
    os.makedirs(out_dir, exist_ok=True)
    for name, data in files.items():
        write_atomic(os.path.join(out_dir, name), data)


def out_of_date(out_dir, files):
    """The names whose file in out_dir is missing, unreadable or different."""
    bad = []
    for name, data in files.items():
        try:
            with open(os.path.join(out_dir, name), "rb") as f:
                same = f.read() == data
        except OSError:
            same = False
        if not same:
            bad.append(name)
    return bad


def check_files(prog, out_dir, files):
    """Exit naming the files that are out of date, or say all are current."""
    bad = out_of_date(out_dir, files)
    if bad:
        sys.exit("%s: out of date: %s" % (prog, ", ".join(bad)))
    print("%s: %d files up to date" % (prog, len(files)))

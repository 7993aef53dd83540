"""The folder a workload script writes into: its one argument, or the current
folder. An option is no folder ("--help" once made one of that name): the
script's usage is printed instead."""

import sys


def output_folder(usage):
    if len(sys.argv) > 1 and sys.argv[1].startswith("-"):
        print(usage)
        sys.exit(0 if sys.argv[1] in ("-h", "--help") else 2)
    return sys.argv[1] if len(sys.argv) > 1 else "."

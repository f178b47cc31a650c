#!/usr/bin/env python3
"""The project's local order server (tests and trials only; nothing of it ships).
Usage: orderserver.py [--port N] [--state DIR] [--certificate-fault KIND] [--sink] [--verbose]"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from localorder.main import main  # noqa: E402

if __name__ == '__main__':
    sys.exit(main())

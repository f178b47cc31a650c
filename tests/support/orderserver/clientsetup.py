#!/usr/bin/env python3
"""Points a private home at a running local order server (tests and trials only).
Usage: clientsetup.py --info JSON --home DIR [--config DIR] [--data DIR]
                      [--programs-from BIN --programs-to DIR] [--describe]"""
import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from localorder import clienthome  # noqa: E402


def main():
    parser = argparse.ArgumentParser(prog='clientsetup')
    parser.add_argument('--info', required=True, help='the server\'s first line (JSON)')
    parser.add_argument('--home', required=True)
    parser.add_argument('--config', help='XDG config folder (default HOME/.config)')
    parser.add_argument('--data', help='XDG data folder (default HOME/.local/share)')
    parser.add_argument('--programs-from', help='folder of the programs to link')
    parser.add_argument('--programs-to', help='private folder of the programs to make')
    parser.add_argument('--describe', action='store_true',
                        help='print the account and the coupon codes')
    arguments = parser.parse_args()
    try:
        written = clienthome.point_client(json.loads(arguments.info), arguments.home,
                                          arguments.config, arguments.data)
        if arguments.programs_from and arguments.programs_to:
            written['programs'] = clienthome.private_programs_folder(arguments.programs_from,
                                                                     arguments.programs_to)
    except (clienthome.ClientHomeError, OSError, ValueError, KeyError) as error:
        print(f'clientsetup: {error}', file=sys.stderr)
        return 1
    if arguments.describe:
        print(clienthome.describe())
    else:
        print(json.dumps(written))
    return 0


if __name__ == '__main__':
    sys.exit(main())

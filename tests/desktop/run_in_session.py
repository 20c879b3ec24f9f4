"""Runs a command on a private desktop (session.py): `run_in_session.py [--input-method]
[--accessibility] [--fake-time "2028-02-29 12:00:00"] -- command ...`. The command's exit status
is the script's; a piece of the desktop that does not start fails with status 2 and says which.
With --fake-time the command (not the desktop's own programs, some of which do not start under
it) runs under libfaketime, its clock starting at that time."""

import argparse
import subprocess
import sys

from session import Session, SessionError


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--input-method", action="store_true", help="fcitx5 with its Hangul engine")
    parser.add_argument("--accessibility", action="store_true", help="the AT-SPI bus")
    parser.add_argument("--fake-time", help="the command's clock starts at this local time")
    parser.add_argument("command", nargs=argparse.REMAINDER)
    options = parser.parse_args()
    command = options.command[1:] if options.command[:1] == ["--"] else options.command
    if not command:
        parser.error("no command to run")
    if options.fake_time:
        command = ["faketime", options.fake_time, *command]
    with Session() as session:
        try:
            session.start_display()
            session.start_bus()
            if options.accessibility:
                session.start_accessibility_bus()
            if options.input_method:
                session.start_input_method()
        except SessionError as error:
            print(f"desktop session: {error}", file=sys.stderr)
            return 2
        sys.stdout.flush()
        return subprocess.run(command, env=session.env).returncode


if __name__ == "__main__":
    sys.exit(main())

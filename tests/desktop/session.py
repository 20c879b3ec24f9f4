"""A private desktop for the tests that need real input: an X server (Xvfb), a D-Bus session bus,
and on request the fcitx5 input method with its Hangul engine or the accessibility (AT-SPI) bus.

Each session has its own display number (chosen by Xvfb), bus socket and configuration folders
under one temporary folder, so that sessions running side by side never meet. Every piece is
started with a readiness check; one that does not come up stops the session with a message that
names it and shows the end of its log.
"""

import os
import shutil
import signal
import subprocess
import tempfile
import time

READY_SECONDS = 60


class SessionError(RuntimeError):
    pass


def _tail(path, lines=20):
    try:
        with open(path, errors="replace") as log:
            return "".join(log.readlines()[-lines:])
    except OSError:
        return "(no log)"


def _need(program):
    if shutil.which(program) is None:
        raise SessionError(f"{program} is not installed: run scripts/setup.sh (make setup)")


# fcitx5 with one group: the US keyboard and the Hangul engine on the 2-set (Dubeolsik) layout,
# active in every new input context, each context keeping its own state.
FCITX_PROFILE = """\
[Groups/0]
Name=Default
Default Layout=us
DefaultIM=hangul

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=hangul
Layout=

[GroupOrder]
0=Default
"""

FCITX_CONFIG = """\
[Behavior]
ActiveByDefault=True
ShareInputState=No
ShowInputMethodInformation=False
"""

HANGUL_CONFIG = """\
Keyboard=Dubeolsik
WordCommit=False
HanjaMode=False
"""


# A session bus that starts no service on demand: the machine's service files would start a second
# fcitx5 (or an accessibility bus) the moment a client asks for one before ours is up, and the
# pieces of the session are exactly the ones started here.
BUS_CONFIG = """\
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path={socket}</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
"""


class Session:
    def __init__(self):
        self.root = tempfile.mkdtemp(prefix="tamlor-desktop-")
        self.processes = []  # (name, Popen), stopped in reverse order
        self.env = dict(os.environ)
        for key in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "QT_QPA_PLATFORM",
                    "QT_IM_MODULE", "XMODIFIERS", "GTK_IM_MODULE", "SESSION_MANAGER"):
            self.env.pop(key, None)
        home = os.path.join(self.root, "home")
        runtime = os.path.join(self.root, "runtime")
        for folder in (home, runtime):
            os.makedirs(folder, mode=0o700)
        self.env.update({
            "HOME": home,
            "XDG_RUNTIME_DIR": runtime,
            "XDG_CONFIG_HOME": os.path.join(home, ".config"),
            "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
            "XDG_CACHE_HOME": os.path.join(home, ".cache"),
            "NO_AT_BRIDGE": "1",
        })

    def log(self, name):
        return os.path.join(self.root, name + ".log")

    def _start(self, name, args, **kwargs):
        log = open(self.log(name), "w")
        process = subprocess.Popen(args, env=self.env, stdout=kwargs.pop("stdout", log), stderr=log,
                                   start_new_session=True, **kwargs)
        self.processes.append((name, process))
        return process

    def _fail(self, name, why):
        raise SessionError(f"{name} did not start: {why}\n--- end of {self.log(name)} ---\n{_tail(self.log(name))}")

    def _wait(self, name, process, ready, what):
        deadline = time.monotonic() + READY_SECONDS
        while time.monotonic() < deadline:
            if process.poll() is not None:
                self._fail(name, f"it exited with status {process.returncode} before {what}")
            if ready():
                return
            time.sleep(0.05)
        self._fail(name, f"no sign of {what} within {READY_SECONDS} seconds")

    def start_display(self):
        _need("Xvfb")
        read_end, write_end = os.pipe()
        process = self._start("xvfb", ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
                                       "-nolisten", "tcp", "-noreset"], pass_fds=(write_end,))
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + READY_SECONDS
        os.set_blocking(read_end, False)
        while not number.endswith(b"\n"):
            if process.poll() is not None or time.monotonic() > deadline:
                os.close(read_end)
                self._fail("xvfb", "it gave no display number")
            try:
                chunk = os.read(read_end, 16)
            except BlockingIOError:
                chunk = None
            if chunk == b"":
                os.close(read_end)
                self._fail("xvfb", "it closed its display pipe")
            if chunk:
                number += chunk
            else:
                time.sleep(0.02)
        os.close(read_end)
        self.env["DISPLAY"] = ":" + number.decode().strip()

    def start_bus(self):
        _need("dbus-daemon")
        socket = os.path.join(self.root, "bus")
        config = os.path.join(self.root, "bus.conf")
        with open(config, "w") as file:
            file.write(BUS_CONFIG.format(socket=socket))
        process = self._start("dbus", ["dbus-daemon", "--config-file=" + config, "--nofork", "--nopidfile",
                                       "--print-address=1"], stdout=subprocess.PIPE)
        address = process.stdout.readline().decode().strip()
        if not address:
            self._fail("dbus", "it printed no bus address")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address

    def _fcitx_remote(self, *args):
        return subprocess.run(["fcitx5-remote", *args], env=self.env, capture_output=True, text=True, timeout=10)

    def start_input_method(self):
        for program in ("fcitx5", "fcitx5-remote", "xdotool"):
            _need(program)
        if not os.path.exists("/usr/share/fcitx5/addon/hangul.conf"):
            raise SessionError("fcitx5-hangul is not installed: run scripts/setup.sh (make setup)")
        config = os.path.join(self.env["XDG_CONFIG_HOME"], "fcitx5")
        os.makedirs(os.path.join(config, "conf"))
        for name, text in (("profile", FCITX_PROFILE), ("config", FCITX_CONFIG),
                           (os.path.join("conf", "hangul.conf"), HANGUL_CONFIG)):
            with open(os.path.join(config, name), "w") as file:
                file.write(text)
        process = self._start("fcitx5", ["fcitx5", "--disable=all", "--enable=dbus,dbusfrontend,xcb,keyboard,hangul"])

        # Ready when its controller answers on the bus and the Hangul engine is loaded.
        def answers():
            try:
                return self._fcitx_remote().returncode == 0 and "Loaded addon hangul" in _tail(self.log("fcitx5"), 200)
            except subprocess.TimeoutExpired:
                return False

        self._wait("fcitx5", process, answers, "its controller on the bus with the Hangul engine loaded")
        self.env.update({"QT_IM_MODULE": "fcitx", "XMODIFIERS": "@im=fcitx"})

    def start_accessibility_bus(self):
        launcher = "/usr/libexec/at-spi-bus-launcher"
        if not os.path.exists(launcher):
            raise SessionError("at-spi2-core is not installed: run scripts/setup.sh (make setup)")
        self.env.pop("NO_AT_BRIDGE", None)
        process = self._start("at-spi", [launcher, "--launch-immediately"])

        def registered():
            found = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                                    "org.a11y.Bus.GetAddress"], env=self.env, capture_output=True, text=True)
            return found.returncode == 0 and "unix:" in found.stdout

        self._wait("at-spi", process, registered, "org.a11y.Bus on the session bus")
        self.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        self.env["QT_ACCESSIBILITY"] = "1"

    def stop(self):
        for name, process in reversed(self.processes):
            if process.poll() is None:
                try:
                    os.killpg(process.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
                try:
                    process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    os.killpg(process.pid, signal.SIGKILL)
                    process.wait()
            if process.stdout:
                process.stdout.close()
        self.processes.clear()
        shutil.rmtree(self.root, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()
        return False

# Random and mutated input for ktFtp's readers: the configuration, the password input, the owner
# list, the upload counts and the rights of a request's path. A reader may refuse (ConfigError) but never fail
# otherwise, and no path outside the upload folders may ever be granted.
# Usage: ktftp_fuzz.py <ktFtp> <seconds> [seed]
import importlib.machinery, importlib.util, os, random, sys, time, traceback

loader = importlib.machinery.SourceFileLoader("ktftp", sys.argv[1])
spec = importlib.util.spec_from_loader("ktftp", loader)
ktftp = importlib.util.module_from_spec(spec)
loader.exec_module(ktftp)
seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 20
rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 134)

CONFIG = (b'BindInterface All\r\nBindPort 8082\r\nCommandTimeout 30\r\nConnectTimeout 10\r\nMaxConnections 256\r\n'
          b'LookupHosts Off\r\nMaxConnectionsPerAddress 64\r\nMaxUnauthenticatedPerAddress 16\r\nLoginTimeout 10\r\n'
          b'MaxConnectionsPerUser 4\r\n<User "ann">\r\n    Mount / "/srv/files"\r\n\tAllow / Upload\r\n</User>\r\n\r\n'
          b'<User "t\\"e\\\\a">\r\n    Mount / "/srv/files"\r\n\tAllow / Upload Template\r\n</User>\r\n\r\n'
          b'Certificate "/srv/server.crt"\r\nCertificateKey "/srv/server.key"\r\n')
OWNERS = b"ann\t/srv/files/Exam/Answer/a.ans\nt\\te\t/srv/files/Exam/Workpiece/b\\\\c.wpi\t1767225600000\n"
COUNTS = b"1767225600000\tann\tpaper\t1\n1767225600000\tt\\te\tfault\t-1\n17\tann\tworkpiece\t3\n"
TOKENS = [b"\r\n", b"\n", b'"', b"\\", b"<User ", b"</User>", b"Mount / ", b"\tAllow / Upload", b" Template",
          b"BindPort ", b"LoginTimeout ", b"MaxConnectionsPerUser ", b"99999", b"-1", b"1" * 12, b"\x00", b"\xff\xfe",
          b"\xd6\xd0", b"\t", b" ", b"..", b"/"]
PATH_PARTS = ["Exam", "Answer", "HandIn", "Workpiece", "FaultFile", "FaultTemp", "Send", "ktftp.chk", "..", ".", "", "a.ans",
              "x\x00", "\udcff", "files", "srv", "Ex1[Spindle]", "b"]
ALLOWED_PARENTS = {("Exam", "HandIn"), ("Exam", "Workpiece"), ("Exam", "FaultTemp")}


def mutate(data):
    data = bytearray(data)
    for _ in range(rng.randint(1, 8)):
        choice = rng.random()
        position = rng.randint(0, len(data))
        if choice < 0.3 and data:
            del data[position:position + rng.randint(1, 16)]
        elif choice < 0.6:
            data[position:position] = rng.choice(TOKENS)
        elif choice < 0.8 and data:
            data[min(position, len(data) - 1)] = rng.randrange(256)
        else:
            data[position:position] = bytes(rng.randrange(256) for _ in range(rng.randint(1, 8)))
    return bytes(data)


def check_config(data):
    try:
        config = ktftp.parse_config(data)
    except ktftp.ConfigError:
        return
    assert 0 < int(config.header["BindPort"]) < 65536
    for key in ktftp.LIMIT_KEYS:
        assert 0 <= int(config.header[key]) < 10 ** 15
    for user in config.users:
        assert user.name and not any(ord(c) < 32 for c in user.name)
        assert user.root.startswith("/")
    ktftp.give_passwords(config, mutate(b"pa\npb\n"))


def check_owners(data):
    owners = ktftp.Owners("/nonexistent")
    owners.parse(data)
    for path, name in owners.table.items():
        assert isinstance(path, str) and isinstance(name, str)
        assert isinstance(owners.times[path], int) and owners.times[path] >= 0
    assert ktftp.kind_of(ktftp.parts_of("/srv/files", rng.choice(list(owners.table) or ["/x"]))) in (
        None, "paper", "workpiece", "fault", "template")


def check_counts(data):
    counts = ktftp.Counts("/nonexistent")
    counts.parse(data)
    for (period, name, kind), n in counts.table.items():
        assert isinstance(period, int) and 0 <= period < 10 ** 16 and isinstance(name, str) and name
        assert kind in ktftp.Counts.KINDS and isinstance(n, int) and n >= 0
    assert counts.count("ann", "paper", 1767225600000) >= 0


def check_rights():
    parts = [rng.choice(PATH_PARTS) for _ in range(rng.randint(0, 5))]
    path = "/srv/files/" + "/".join(parts) if rng.random() < 0.9 else "/" + "/".join(parts)
    below = ktftp.parts_of("/srv/files", path)
    if below is not None:
        assert ".." not in below and "." not in below and "" not in below
    user = ktftp.User("ann")
    user.template = rng.random() < 0.5
    command = rng.choice(["RETR", "STOR", "SIZE", "APPE", "DELE", "LIST"])
    exists = rng.random() < 0.5
    owner = rng.choice([None, "ann", "bob"])
    if ktftp.decide(user, command, below, exists, owner):
        assert command in ("RETR", "STOR", "SIZE", "APPE")
        if command == "RETR":
            assert below == ("Exam", "ktftp.chk")
        elif command == "STOR":
            parent = below[:-1]
            assert not exists
            assert parent in ALLOWED_PARENTS or (len(parent) == 3 and parent[:2] == ("Exam", "FaultFile"))
            assert parent != ("Exam", "FaultTemp") or user.template
        else:
            assert exists and owner == "ann"


PERIOD = "/tmp/ktftp_fuzz_period_%d" % os.getpid()


def check_period(data):
    with open(PERIOD, "wb") as f:
        f.write(data)
    start = ktftp.Period(PERIOD).get()
    assert isinstance(start, int) and 0 <= start < 10 ** 16


runs, end = 0, time.monotonic() + seconds
try:
    while time.monotonic() < end:
        check_config(mutate(CONFIG))
        check_owners(mutate(OWNERS))
        check_counts(mutate(COUNTS))
        check_rights()
        check_period(mutate(b"1767225600000\n"))
        runs += 1
except Exception:
    traceback.print_exc()
    sys.exit(1)
finally:
    if os.path.exists(PERIOD):
        os.remove(PERIOD)
print("ktFtp readers: %d runs, no failure" % runs)

# A scripted FTP peer for the failure cases: 127.0.0.1 only, one connection, then it ends.
# Scenarios: garbage (no reply code), hang (greets, never answers), acct (USER 331, PASS 332,
# ACCT 230), user230 (USER 230), midstop (RETR sends part of the file, then dies), badsize (SIZE
# answered "2", then a size of 25 digits, then "21", then a good one), notls (AUTH refused),
# untold (SIZE not told, RETR sends 300000 bytes whole), noport (PORT refused), nodata (STOR
# answered that the data connection cannot be opened).
# AUTH TLS is answered 234 and the connection, and every data connection, goes on under TLS with
# a certificate made for the run. Prints the port and the certificate's fingerprint, then writes
# each command it received to the log file.
import socket, ssl, sys, os, threading
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tls_cert

scenario, log_path = sys.argv[1], sys.argv[2]
certfile, keyfile = tls_cert.make()
context = tls_cert.server_context(certfile, keyfile)
threading.Timer(60, lambda: os._exit(0)).start()
listener = socket.socket()
listener.bind(("127.0.0.1", 0))
listener.listen(1)
print(listener.getsockname()[1], tls_cert.fingerprint(certfile), flush=True)
conn, _ = listener.accept()
log = open(log_path, "w")
reader = conn.makefile("rb")

def reply(text):
    conn.sendall(text.encode() + b"\r\n")

if scenario == "garbage":
    conn.sendall(b"hello there\r\n")
    for line in reader:
        log.write(line.decode(errors="replace").rstrip("\r\n") + "\n"); log.flush()
        conn.sendall(b"???\r\n")
    sys.exit(0)
if scenario == "hang":
    reply("220 ready")
    for line in reader:
        log.write(line.decode(errors="replace").rstrip("\r\n") + "\n"); log.flush()
    sys.exit(0)

reply("220 ready")
data_addr = None
sizes_asked = 0
while True:
    raw = reader.readline()
    if not raw:
        break
    line = raw.decode(errors="replace").rstrip("\r\n")
    log.write(line + "\n"); log.flush()
    verb = line.split(" ")[0].upper()
    if verb == "AUTH":
        if scenario == "notls":
            reply("502 not here")
            continue
        reply("234 AUTH TLS ok")
        try:
            conn = context.wrap_socket(conn, server_side=True)
        except (ssl.SSLError, OSError):
            break
        reader = conn.makefile("rb")
    elif verb in ("PBSZ", "PROT"):
        reply("200 ok")
    elif verb == "USER":
        reply("230 welcome" if scenario == "user230" else "331 password")
    elif verb == "PASS":
        reply("332 account" if scenario == "acct" else "230 logged on")
    elif verb == "ACCT":
        reply("230 account ok")
    elif verb == "CWD":
        reply("250 ok")
    elif verb == "SIZE":
        if scenario == "untold":
            reply("550 size not told")
        elif scenario == "badsize":
            bad = ["2", "213 1234567890123456789012345", "21", "213 -5", "213 100000"]
            reply(bad[min(sizes_asked, len(bad) - 1)])
            sizes_asked += 1
        else:
            reply("213 100000")
    elif verb == "TYPE":
        reply("200 binary")
    elif verb == "PORT" and scenario == "noport":
        reply("501 data connection refused")
    elif verb == "STOR" and scenario == "nodata":
        reply("425 cannot open data connection")
    elif verb == "PORT":
        n = [int(x) for x in line[5:].split(",")]
        data_addr = (".".join(map(str, n[:4])), n[4] * 256 + n[5])
        reply("200 port ok")
    elif verb == "RETR":
        reply("150 sending")
        data = context.wrap_socket(socket.create_connection(data_addr), server_side=True)
        if scenario == "untold":
            # A file of a size it did not tell, sent whole.
            try:
                data.sendall(b"y" * 300000)
                data.unwrap()
            except OSError:
                pass
            data.close()
            reply("226 done")
            continue
        data.sendall(b"x" * 40000)
        os._exit(0)  # the server dies mid-transfer
    elif verb == "QUIT":
        reply("221 bye")
        break
    else:
        reply("502 not here")

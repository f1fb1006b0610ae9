# Logs on to an FTP-over-TLS server as the user over each of count connections, keeping them all
# open, and prints each login's reply code on one line ("230 230 530").
import ftplib, ssl, sys

host, port, user, password, count = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4], int(sys.argv[5])
context = ssl.create_default_context()
context.check_hostname = False
context.verify_mode = ssl.CERT_NONE
held, codes = [], []
for _ in range(count):
    ftp = ftplib.FTP_TLS(context=context, timeout=10)
    try:
        ftp.connect(host, port)
        codes.append(ftp.login(user, password)[:3])
    except ftplib.all_errors as e:
        codes.append(str(e)[:3] or "?")
    held.append(ftp)
print(" ".join(codes), flush=True)

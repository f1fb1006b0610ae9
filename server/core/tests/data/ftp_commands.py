# Logs on to an FTP-over-TLS server (the certificate not checked: only replies matter here) and
# sends each command given, printing the first digit of each reply on one line ("5" refused).
import ftplib, ssl, sys

host, port, user, password = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
context = ssl.create_default_context()
context.check_hostname = False
context.verify_mode = ssl.CERT_NONE
ftp = ftplib.FTP_TLS(context=context, timeout=10)
ftp.connect(host, port)
ftp.login(user, password)
ftp.prot_p()
digits = []
for command in sys.argv[5:]:
    try:
        digits.append(ftp.sendcmd(command)[0])
    except ftplib.all_errors as e:
        digits.append(str(e)[:1] or "?")
print(" ".join(digits), flush=True)
ftp.close()

// The test build's driver on the commands a test sends it over its socket.
#include "platform/gui/TestDriver.h"

#include <QLabel>
#include <QLocalSocket>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>

namespace {

// One command a line, one reply a line.
std::string Ask(QLocalSocket& socket, const std::string& command) {
    socket.write(QByteArray::fromStdString(command + "\n"));
    socket.flush();
    if (!QTest::qWaitFor([&socket] { return socket.canReadLine(); }, 5000)) return "no reply";
    return socket.readLine().trimmed().toStdString();
}

// A widget name whose control id is no whole number of int's range, and a spin box value that is
// none, are answered with an error naming them; nothing is taken for a widget or a value, and the
// program goes on answering.
TEST(TestDriver, BadControlIdsAndNumbersAreAnsweredWithAnErrorAndTheDriverGoesOn) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    qputenv("KT_TEST_DRIVER", dir.filePath("driver").toUtf8());
    kt::StartTestDriver();

    QWidget window;
    auto* label = new QLabel("twelve", &window);
    label->setProperty("dlgCtrlID", 12);
    auto* spin = new QSpinBox(&window);
    spin->setObjectName("spin");
    spin->setValue(7);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(label);
    layout->addWidget(spin);
    window.show();

    QLocalSocket socket;
    socket.connectToServer(dir.filePath("driver"));
    ASSERT_TRUE(QTest::qWaitFor([&socket] { return socket.state() == QLocalSocket::ConnectedState; }, 5000));

    const struct {
        const char* command;
        const char* reply;
    } cases[] = {
        {"get\t#12", "OK\ttwelve"},
        {"get\t#x", "ERR\tno control id in #x"},
        {"get\t#99999999999", "ERR\tno control id in #99999999999"},
        {"get\t#12abc", "ERR\tno control id in #12abc"},
        {"get\t# 12", "ERR\tno control id in # 12"},
        {"set\tspin\t8x", "ERR\tnot a number: 8x"},
        {"set\tspin\t99999999999", "ERR\tnot a number: 99999999999"},
        {"answer\tIDMAYBE", "ERR\tno answer IDMAYBE"},
        {"get\tspin", "OK\t7"},
        {"set\tspin\t42", "OK"},
        {"get\tspin", "OK\t42"},
        {"ping", "OK\tpong"},
    };
    for (const auto& c : cases) EXPECT_EQ(Ask(socket, c.command), c.reply) << c.command;
}

}  // namespace

#include "corefixture.h"
#include "testenv.h"
#include "testmain.h"
#include "windowfixture.h"

#include "platform/scripteddialogservice.h"
#include "ui/globalhotkey.h"
#include "ui/mainform.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <xcb/xcb.h>

using namespace OrvTest;

namespace {

const char* const HotKeyRefused = "Unable to registrer global hotkey Ctrl+Win+G";

bool onX11() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

} // namespace

// The system-wide hot key. Headless (offscreen, as in CI) only the refusal can be seen; under
// an X server (QT_QPA_PLATFORM=xcb, e.g. with xvfb-run) the grab itself is tested as well.
class TestHotKey : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void refusedWithoutX11OnlyLogs();
    void pressRunsActivated_data();
    void pressRunsActivated();
    void heldByAnotherProgramOnlyLogs();
};

void TestHotKey::cleanup() {
    Core = nullptr;
}

void TestHotKey::refusedWithoutX11OnlyLogs() {
    if (onX11())
        QSKIP("an X server grants the key");
    // Start-up completes; only the log line tells, and nothing is shown.
    QTemporaryDir dir;
    const auto window = MakeWindow(dir, false);
    const auto* memo = window->findChild<QPlainTextEdit*>(QStringLiteral("memDebug"));
    QVERIFY(memo->toPlainText().contains(QLatin1String(HotKeyRefused)));
    QVERIFY(Dialogs().Messages().isEmpty());
    window->close(); // lets go of a key it never had
    TCoreFixture f;
    TGlobalHotKey key;
    QVERIFY(!key.Register());
    QVERIFY(!key.IsRegistered());
    QCOMPARE(f.LogLines().value(0), QString::fromLatin1(HotKeyRefused));
}

void TestHotKey::pressRunsActivated_data() {
    QTest::addColumn<bool>("otherKey");
    QTest::addColumn<unsigned>("extraState"); // added to the hot key's modifiers
    QTest::addColumn<bool>("fires");
    QTest::newRow("Ctrl+Meta+G") << false << 0u << true;
    QTest::newRow("with Caps Lock") << false << unsigned(XCB_MOD_MASK_LOCK) << true;
    QTest::newRow("with a mouse button held")
        << false << unsigned(XCB_KEY_BUT_MASK_BUTTON_1) << true;
    QTest::newRow("with Shift") << false << unsigned(XCB_MOD_MASK_SHIFT) << false;
    QTest::newRow("another key") << true << 0u << false;
}

void TestHotKey::pressRunsActivated() {
    if (!onX11())
        QSKIP("needs an X server: run under xvfb-run with QT_QPA_PLATFORM=xcb");
    QFETCH(bool, otherKey);
    QFETCH(unsigned, extraState);
    QFETCH(bool, fires);
    TGlobalHotKey key;
    QVERIFY(key.Register());
    QCOMPARE(key.GetLockMasks().size(), size_t(4));
    QSignalSpy activated(&key, &TGlobalHotKey::Activated);
    // The press as the X server reports it to the grabbing client.
    xcb_key_press_event_t press{};
    press.response_type = XCB_KEY_PRESS;
    press.detail = xcb_keycode_t(otherKey ? key.GetKeyCode() + 1 : key.GetKeyCode());
    press.state = uint16_t(key.GetModifiers() | key.GetLockMasks().at(2) | extraState);
    QVERIFY(!key.nativeEventFilter("xcb_generic_event_t", &press, nullptr));
    QTest::qWait(20);
    QCOMPARE(activated.count(), fires ? 1 : 0);
    key.Unregister();
    QVERIFY(!key.IsRegistered());
}

void TestHotKey::heldByAnotherProgramOnlyLogs() {
    if (!onX11())
        QSKIP("needs an X server: run under xvfb-run with QT_QPA_PLATFORM=xcb");
    TCoreFixture f;
    unsigned code = 0, modifiers = 0;
    {
        TGlobalHotKey probe;
        QVERIFY(probe.Register());
        code = probe.GetKeyCode();
        modifiers = probe.GetModifiers();
    } // released again
    // Another program (its own connection to the X server) takes the key first.
    xcb_connection_t* other = xcb_connect(nullptr, nullptr);
    QVERIFY(!xcb_connection_has_error(other));
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(other)).data->root;
    xcb_generic_error_t* error = xcb_request_check(
        other, xcb_grab_key_checked(other, 1, root, uint16_t(modifiers), xcb_keycode_t(code),
                                    XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    QVERIFY(!error);
    TGlobalHotKey key;
    const bool registered = key.Register();
    xcb_disconnect(other);
    QVERIFY(!registered);
    QCOMPARE(f.LogLines().value(0), QString::fromLatin1(HotKeyRefused));
    // Once the other program has let go, the key can be had.
    QTRY_VERIFY(key.Register());
}

ORV_TEST_CLASS(TestHotKey)

#include "hotkey_test.moc"

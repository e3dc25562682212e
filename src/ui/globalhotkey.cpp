/*
 * Turns Ctrl+Super+G into the Activated signal system-wide on X11, through xcb. Register calls
 * Grab, which reads the keyboard map to find G's keycode and the Mod bits held by Super and Num
 * Lock, then grabs the key on every root window for each of four lock-key states. Only when every
 * grab succeeds is the object installed as a native event filter; nativeEventFilter then matches
 * key presses. Unregister removes the filter and ungrabs, and the destructor calls it. Without xcb
 * in this Qt, Grab always fails.
 */
#include "ui/globalhotkey.h"

#include "platform/debuglog.h"

#include <QGuiApplication>
#include <QTimer>
#include <algorithm>

#if QT_CONFIG(xcb)
#include <X11/keysym.h>
#include <cstdlib>
#include <xcb/xcb.h>
#endif

namespace {

#if QT_CONFIG(xcb)

// The X connection of the running application; none on other platforms (Wayland, offscreen).
xcb_connection_t* x11Connection() {
    // Only the xcb platform plugin has an X connection to ask.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// Where the letter G and the modifiers the hot key needs sit on this keyboard.
struct TKeyboard {
    xcb_keycode_t G = 0;
    uint16_t Super = XCB_MOD_MASK_4;   // the usual place of the Super (Windows) key
    uint16_t NumLock = XCB_MOD_MASK_2; // the usual place of Num Lock
};

// Reads the keysym table for the whole keycode range. On a failed reply the defaults stay, and a G
// of 0 makes Grab fail.
TKeyboard readKeyboard(xcb_connection_t* Connection) {
    TKeyboard keyboard;
    const xcb_setup_t* setup = xcb_get_setup(Connection);
    const xcb_keycode_t first = setup->min_keycode;
    // For example, keycodes 8 to 255 give a count of 248.
    const int count = setup->max_keycode - first + 1;
    xcb_get_keyboard_mapping_reply_t* map = xcb_get_keyboard_mapping_reply(
        Connection, xcb_get_keyboard_mapping(Connection, first, uint8_t(count)), nullptr);
    if (!map)
        return keyboard;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
    const int perKey = map->keysyms_per_keycode;
    const auto keysOf = [&](std::initializer_list<xcb_keysym_t> Wanted) {
        std::vector<xcb_keycode_t> keys;
        for (int i = 0; i < count; ++i)
            for (int j = 0; j < perKey; ++j)
                if (std::find(Wanted.begin(), Wanted.end(), syms[i * perKey + j]) != Wanted.end()) {
                    keys.push_back(xcb_keycode_t(first + i));
                    break;
                }
        return keys;
    };
    if (const auto g = keysOf({XK_g, XK_G}); !g.empty())
        keyboard.G = g.front();
    const auto numLock = keysOf({XK_Num_Lock});
    const auto super = keysOf({XK_Super_L, XK_Super_R});
    // xcb allocates each reply and the caller must free it. The keycodes wanted are copied into
    // vectors before this point.
    std::free(map);

    xcb_get_modifier_mapping_reply_t* mods =
        xcb_get_modifier_mapping_reply(Connection, xcb_get_modifier_mapping(Connection), nullptr);
    if (!mods)
        return keyboard;
    const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(mods);
    const int perMod = mods->keycodes_per_modifier;
    // Modifier rows 3 to 7 are Mod1 to Mod5, the ones a keyboard map assigns freely.
    const auto maskOf = [&](const std::vector<xcb_keycode_t>& Keys, uint16_t Fallback) {
        // The modifier map has 8 rows of perMod keycodes each, and row m's mask is 1<<m. For
        // example, Super found in row 6 gives 0x40 (Mod4). Zero entries are empty slots.
        for (int m = 3; m < 8; ++m)
            for (int j = 0; j < perMod; ++j) {
                const xcb_keycode_t code = codes[m * perMod + j];
                if (code && std::find(Keys.begin(), Keys.end(), code) != Keys.end())
                    return uint16_t(1u << m);
            }
        return Fallback;
    };
    // A keyboard whose map has no Num Lock or Super key keeps the usual masks.
    keyboard.NumLock = maskOf(numLock, keyboard.NumLock);
    keyboard.Super = maskOf(super, keyboard.Super);
    std::free(mods);
    return keyboard;
}

#endif

} // namespace

TGlobalHotKey::TGlobalHotKey(QObject* Parent) : QObject(Parent) {}

TGlobalHotKey::~TGlobalHotKey() {
    Unregister();
}

bool TGlobalHotKey::Register() {
    // A second Register is a no-op. The filter is installed only after the grab succeeds.
    if (Registered)
        return true;
    Registered = Grab();
    if (!Registered) {
        OrvLog(QStringLiteral("Unable to registrer global hotkey Ctrl+Win+G"));
        return false;
    }
    QCoreApplication::instance()->installNativeEventFilter(this);
    return true;
}

void TGlobalHotKey::Unregister() {
    if (!Registered)
        return;
    // Cleared first, so the filter, which checks Registered, ignores presses from here on. The
    // application may already be gone when the destructor runs late.
    Registered = false;
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
    Ungrab();
}

#if QT_CONFIG(xcb)

bool TGlobalHotKey::Grab() {
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return false;
    const TKeyboard keyboard = readKeyboard(connection);
    if (!keyboard.G)
        return false;
    // Stored before grabbing, because Ungrab releases exactly these values on every root.
    KeyCode = keyboard.G;
    Modifiers = XCB_MOD_MASK_CONTROL | keyboard.Super;
    // An X grab matches one exact modifier state. Without these four variants (none, Caps Lock,
    // Num Lock, both), the key would not fire while a lock is on.
    LockMasks = {0, XCB_MOD_MASK_LOCK, keyboard.NumLock,
                 unsigned(XCB_MOD_MASK_LOCK) | keyboard.NumLock};
    Roots.clear();
    for (xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection)); it.rem;
         xcb_screen_next(&it))
        Roots.push_back(it.data->root);
    std::vector<xcb_void_cookie_t> cookies;
    // One screen gives 4 grab requests and two screens give 8. Checked requests let each refusal
    // be collected below.
    for (const unsigned root : Roots)
        for (const unsigned locks : LockMasks)
            cookies.push_back(xcb_grab_key_checked(connection, 1, root, uint16_t(Modifiers | locks),
                                                   xcb_keycode_t(KeyCode), XCB_GRAB_MODE_ASYNC,
                                                   XCB_GRAB_MODE_ASYNC));
    // Another client holding the key refuses every grab with BadAccess.
    bool refused = false;
    // xcb_request_check waits for each request's outcome. Each returned error is allocated and
    // freed here.
    for (const xcb_void_cookie_t cookie : cookies)
        if (xcb_generic_error_t* error = xcb_request_check(connection, cookie)) {
            refused = true;
            std::free(error);
        }
    if (refused)
        Ungrab(); // the combinations that were granted go back
    return !refused;
}

void TGlobalHotKey::Ungrab() {
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return;
    for (const unsigned root : Roots)
        for (const unsigned locks : LockMasks)
            xcb_ungrab_key(connection, xcb_keycode_t(KeyCode), root, uint16_t(Modifiers | locks));
    // The ungrab requests need no reply, so flush sends them right away.
    xcb_flush(connection);
}

bool TGlobalHotKey::nativeEventFilter(const QByteArray& EventType, void* Message, qintptr*) {
    if (!Registered || EventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(Message);
    // Masking 0x7f drops the bit that marks events sent by another client, so those still count as
    // key presses.
    if ((event->response_type & 0x7f) != XCB_KEY_PRESS)
        return false;
    const auto* key = reinterpret_cast<const xcb_key_press_event_t*>(event);
    unsigned locks = 0;
    // For example, Caps Lock (0x2) and Num Lock at Mod2 (0x10) give 0x12. A state of Ctrl 0x4 |
    // Mod4 0x40 | Caps 0x2 = 0x46 becomes 0x44, which equals Modifiers. An added Shift fails the
    // equality.
    for (const unsigned mask : LockMasks)
        locks |= mask;
    // The low byte holds the keyboard modifiers; mouse buttons held do not matter.
    if (key->detail == KeyCode && (key->state & 0xff & ~locks) == Modifiers)
        // Run after the event is done: the command may open a modal window.
        QTimer::singleShot(0, this, [this] { emit Activated(); });
    return false; // the default handling runs as well
}

#else

// Keeps Register false everywhere outside X11.
bool TGlobalHotKey::Grab() {
    return false; // no X11 support in this Qt: no system-wide key
}

void TGlobalHotKey::Ungrab() {}

bool TGlobalHotKey::nativeEventFilter(const QByteArray&, void*, qintptr*) {
    return false;
}

#endif

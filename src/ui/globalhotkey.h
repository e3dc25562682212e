#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <vector>

// The system-wide hot key Ctrl+Meta+G (Control and the Windows/Super key with G). On an X11
// desktop the key is grabbed on the root windows, with every combination of the lock keys
// (Caps Lock, Num Lock), and its presses are caught among the native events. Where it cannot
// be had (another program holds it, or the desktop is not X11: Wayland, offscreen), only the
// debug log says so.
class TGlobalHotKey : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit TGlobalHotKey(QObject* Parent = nullptr);
    ~TGlobalHotKey() override;

    // Grabs the key; false (and the log line) when the system refuses it.
    bool Register();
    // Lets the key go; nothing happens when it was not registered.
    void Unregister();
    bool IsRegistered() const { return Registered; }
    // What was grabbed: the key code, the modifier mask, and the lock-key masks grabbed with it.
    unsigned GetKeyCode() const { return KeyCode; }
    unsigned GetModifiers() const { return Modifiers; }
    const std::vector<unsigned>& GetLockMasks() const { return LockMasks; }

    bool nativeEventFilter(const QByteArray& EventType, void* Message, qintptr* Result) override;

signals:
    // The hot key was pressed.
    void Activated();

private:
    bool Grab();
    void Ungrab();

    bool Registered = false;
    unsigned KeyCode = 0;            // the key of the letter G on this keyboard
    unsigned Modifiers = 0;          // Control and the Super key's modifier
    std::vector<unsigned> LockMasks; // the lock-key states grabbed too
    std::vector<unsigned> Roots;     // the root windows grabbed on
};

#pragma once

#include <QWidget>

class QLabel;
class QTimer;
class TAppStatusListener;

// The small window shown while the program starts (status texts of loading appear in it and
// it stays at least 1.5 seconds), and again as the About box.
class TfrmSplashScreen : public QWidget {
    Q_OBJECT
public:
    explicit TfrmSplashScreen(QWidget* Parent = nullptr);
    ~TfrmSplashScreen() override;

    void ApplyLanguage();
    // Connects the status label to the core's status provider (start-up use only).
    void RegisterStatusListener();
    bool GetMinTimePassed() const { return MinTimePassed; }
    // Waits, processing events, until the minimum display time has passed, then destroys
    // the window. The caller must not use it afterwards.
    void CanClose();
    // The minimum-time timer's handler.
    void Timer1Timer() { MinTimePassed = true; }

    QLabel* labName = nullptr;
    QLabel* labStatus = nullptr;
    QTimer* Timer1 = nullptr;

protected:
    void showEvent(QShowEvent* Event) override;

private:
    void WaitAMoment();

    TAppStatusListener* StatusListener = nullptr;
    bool ListenerRegistered = false;
    bool MinTimePassed = false;
};

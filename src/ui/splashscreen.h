#pragma once

#include <QWidget>

class QLabel;
class QTimer;
class TAppStatusListener;
class TAppStatusProvider;

// The small window shown while the program starts (status texts of loading appear in it and
// it stays at least 1.5 seconds), and again as the About box.
class TfrmSplashScreen : public QWidget {
    Q_OBJECT
public:
    enum TKind {
        skSplash, // borderless, centred on the screen it appears on
        skAbout   // with a caption bar, centred on its owner (ShowAboutBox)
    };
    explicit TfrmSplashScreen(QWidget* Parent = nullptr, TKind Kind = skSplash);
    ~TfrmSplashScreen() override;

    void ApplyLanguage();
    // Connects the status label to the current status provider (start-up use only), until
    // the splash finishes.
    void RegisterStatusListener();
    bool GetMinTimePassed() const { return MinTimePassed; }
    // The program is ready: the splash hides as soon as its minimum display time has passed
    // (at once when it has) and then reports Finished. Nothing waits for it meanwhile.
    void CanClose();
    // The minimum-time timer's handler.
    void Timer1Timer();
    // Processes events until the form has been visible for its minimum time.
    void WaitForMinTime();

    QLabel* labName = nullptr;
    QLabel* labStatus = nullptr;
    QTimer* Timer1 = nullptr;

signals:
    // Hidden and done; its owner may destroy it.
    void Finished();
    // The user closed the About box.
    void Closed();

protected:
    void showEvent(QShowEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;

private:
    void Finish();

    void UnregisterStatusListener();

    TAppStatusProvider* StatusProvider = nullptr; // the one the label listens to, if any
    TAppStatusListener* StatusListener = nullptr; // registered there, owned by it
    bool MinTimePassed = false;
    bool CloseRequested = false;
};

// The About box: the form with a caption bar, modal, centred on Owner. When the user closes
// it sooner, it returns once the form has been visible for its minimum time.
void ShowAboutBox(QWidget* Owner);

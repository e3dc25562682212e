#pragma once

#include "platform/updateanswer.h"

#include <QDialog>

class QCheckBox;
class QPushButton;
class TCore;
class TMarkupLabel;
class TUpdateRequest;

// The update window: asks the update server whether a newer version exists and says what it
// answered. The request runs while the event loop goes on, so neither the check nor its
// window ever holds up the program.
class TfrmUpdate : public QDialog {
    Q_OBJECT
public:
    TfrmUpdate(TCore* Modules, QWidget* Parent = nullptr);
    ~TfrmUpdate() override;

    // The check the user asked for: the window shows at once (modal) with "Connecting..."
    // until the outcome replaces it. The start-up box is hidden and holds the opposite of the
    // start-up setting, so closing keeps the setting.
    void StartVisibleCheck();
    // The silent check at start-up: nothing shows unless the server offers a newer version;
    // then the window shows its outcome with the box "Don't check updates on startup".
    void StartInvisibleCheck();
    // Starts the check; CheckFinished reports whether a newer version is available.
    void CheckNow();
    bool IsNewerVersion(const QString& ServerVersion) const;
    // The last check's result: true exactly when a newer version is available.
    bool GetLastCheckNewer() const { return LastCheckNewer; }
    bool IsChecking() const;
    TUpdateRequest* GetRequest() const { return Request; }
    // The own version the server's is compared with (the program's, unless a test sets it).
    void SetOwnVersion(const QString& Version) { OwnVersion = Version; }

    TMarkupLabel* labMessage = nullptr;
    QCheckBox* chkOnStart = nullptr;
    QPushButton* btnClose = nullptr;

signals:
    void CheckFinished(bool Newer);

public slots:
    // Closing by the button, the close box or Escape: the start-up setting becomes the
    // opposite of the box and the settings file is written.
    void done(int Result) override;

private:
    void ApplyLanguage();
    void OnRequestFinished(bool Ok, const QByteArray& Body);
    void ShowOutcome(const TUpdateAnswer& Answer);
    void ShowModalWindow();

    TCore* Modules;
    TUpdateRequest* Request = nullptr;
    QString OwnVersion;
    bool Silent = false;
    bool LastCheckNewer = false;
};

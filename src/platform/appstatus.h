#pragma once

#include <QString>
#include <functional>
#include <vector>

// The one status record: text, and optionally a percentage.
class TAppStatus {
public:
    QString StatusDescr;
    int ProgressPercentage = 0;
    bool ProgressActive = false;

    QString GetFullDescr() const;
};

using TOnStatusUpdate = std::function<void()>;

// A subscriber that receives every status update.
class TAppStatusListener {
public:
    TAppStatusListener() = default;
    explicit TAppStatusListener(TOnStatusUpdate Handler) : OnStatusUpdate(std::move(Handler)) {}

    void UpdateStatus(TAppStatus* NewStatus);
    QString GetFullStatusDescr() const;

    TAppStatus* Status = nullptr; // the record last delivered; not owned
    TOnStatusUpdate OnStatusUpdate;
};

// Publishes status texts to its listeners, in registration order.
class TAppStatusProvider {
public:
    TAppStatusProvider() = default;
    ~TAppStatusProvider();
    TAppStatusProvider(const TAppStatusProvider&) = delete;
    TAppStatusProvider& operator=(const TAppStatusProvider&) = delete;

    // Sets the text without percentage, logs "Status update: ..." and notifies.
    void UpdateStatus(const QString& StatusDescr);
    // Sets the text with a percentage and notifies; not logged.
    void UpdateStatus(const QString& StatusDescr, int Percentage);
    TAppStatus* GetStatus() { return &Status; }

    // Takes ownership of the listener.
    void RegisterListener(TAppStatusListener* Listener);
    // Removes and destroys a registered listener; an unknown one is left alone.
    void UnRegisterListener(TAppStatusListener* Listener);
    void SendUpdateToListeners();
    int ListenerCount() const { return int(Listeners.size()); }

    // The provider OrvStatus publishes through; none: status texts go nowhere. The program's
    // composition sets it once its provider exists and clears it before the provider goes.
    static void SetCurrent(TAppStatusProvider* Provider);
    static TAppStatusProvider* GetCurrent();

private:
    std::vector<TAppStatusListener*> Listeners;
    TAppStatus Status;
};

// Publishes a status text without percentage through the current provider
// (TAppStatusProvider::GetCurrent); reachable from every layer above this one.
void OrvStatus(const QString& StatusDescr);

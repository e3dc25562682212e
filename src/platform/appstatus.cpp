/*
 * Keeps one status record per provider and pushes it to that provider's listeners. Each listener
 * gets a pointer to the record rather than a copy, so it also reads values set later. The provider
 * owns its listeners and deletes them when they are unregistered or when it is destroyed. A
 * process-wide current provider, set through SetCurrent, lets OrvStatus publish without holding a
 * provider; with none set, the text is dropped.
 */
#include "platform/appstatus.h"

#include "platform/debuglog.h"

#include <algorithm>

namespace {

TAppStatusProvider* CurrentProvider = nullptr;

} // namespace

// With progress on, text Saving and 40 give Saving (40%).
QString TAppStatus::GetFullDescr() const {
    if (!ProgressActive)
        return StatusDescr;
    return StatusDescr + QStringLiteral(" (") + QString::number(ProgressPercentage) +
           QStringLiteral("%)");
}

void TAppStatusListener::UpdateStatus(TAppStatus* NewStatus) {
    Status = NewStatus;
    if (OnStatusUpdate)
        OnStatusUpdate();
}

QString TAppStatusListener::GetFullStatusDescr() const {
    return Status ? Status->GetFullDescr() : QString();
}

TAppStatusProvider::~TAppStatusProvider() {
    for (TAppStatusListener* l : Listeners)
        delete l;
}

void TAppStatusProvider::UpdateStatus(const QString& StatusDescr) {
    Status.StatusDescr = StatusDescr;
    Status.ProgressActive = false;
    OrvLog(QStringLiteral("Status update: ") + Status.GetFullDescr());
    SendUpdateToListeners();
}

// Unlike the other overload this writes nothing to the log; GetFullDescr adds the percentage.
void TAppStatusProvider::UpdateStatus(const QString& StatusDescr, int Percentage) {
    Status.StatusDescr = StatusDescr;
    Status.ProgressActive = true;
    Status.ProgressPercentage = Percentage;
    SendUpdateToListeners();
}

void TAppStatusProvider::RegisterListener(TAppStatusListener* Listener) {
    Listeners.push_back(Listener);
}

void TAppStatusProvider::UnRegisterListener(TAppStatusListener* Listener) {
    auto it = std::find(Listeners.begin(), Listeners.end(), Listener);
    if (it == Listeners.end())
        return;
    Listeners.erase(it);
    // The listener is erased before it is deleted, so no later pass reaches the destroyed object.
    delete Listener;
}

void TAppStatusProvider::SendUpdateToListeners() {
    // The count is fixed first: a listener registered by a handler during this pass is not
    // called in it. Handlers may also unregister listeners, so each position is re-checked.
    const size_t count = Listeners.size();
    for (size_t i = 0; i < count && i < Listeners.size(); ++i)
        if (TAppStatusListener* l = Listeners[i])
            l->UpdateStatus(&Status);
}

void TAppStatusProvider::SetCurrent(TAppStatusProvider* Provider) {
    CurrentProvider = Provider;
}

TAppStatusProvider* TAppStatusProvider::GetCurrent() {
    return CurrentProvider;
}

void OrvStatus(const QString& StatusDescr) {
    if (CurrentProvider)
        CurrentProvider->UpdateStatus(StatusDescr);
}

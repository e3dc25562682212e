#pragma once

#include <QString>

class QWidget;
class TConfig;

// Window placement kept in the configuration (TConfig::ReadFormPlacement): applying it to a
// window and taking it from one.
void LoadFormSettings(const TConfig& Config, const QString& Name, QWidget* Form);
void SaveFormSettings(TConfig& Config, const QString& Name, QWidget* Form);

#pragma once

#include <QProcessEnvironment>
#include <QTemporaryDir>

// The environment the program runs in under these tests: Czech regional settings (d.M.
// dates), its own configuration folder in Dir and no display. Platform names the Qt platform
// plugin: by default none that exists, so that nothing graphical can start.
inline QProcessEnvironment
ProcessEnvironment(const QTemporaryDir& Dir,
                   const QString& Platform = QStringLiteral("no-such-platform")) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("cs_CZ.UTF-8"));
    env.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en")); // a first start speaks English
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), Dir.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), Platform);
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return env;
}

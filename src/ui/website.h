#pragma once

#include <QString>
#include <QUrl>

// The product's web site, reached under the top-level domain of the active language: "cz"
// with the Czech interface, "com" otherwise.
QString WebSiteHost();
// The support discussion page, in the active language.
QUrl SupportUrl();
// The server the update check asks: the build setting, or the environment variable
// ORVANTA_UPDATE_SERVER when it is set and not empty.
QUrl UpdateServerUrl();
// The web site's download page, always over HTTPS.
QUrl DownloadUrl();

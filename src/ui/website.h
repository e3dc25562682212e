#pragma once

#include <QString>
#include <QUrl>

// The product's web site, reached under the top-level domain of the active language: "cz"
// with the Czech interface, "com" otherwise.
QString WebSiteHost();
// The support discussion page, in the active language.
QUrl SupportUrl();

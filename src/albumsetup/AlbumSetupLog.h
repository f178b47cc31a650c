// The diagnostics category of the album setup library ("jorv.albumsetup").
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcAlbumSetup)

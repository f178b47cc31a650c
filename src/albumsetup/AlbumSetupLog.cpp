// The diagnostics category of the album setup library.
#include "albumsetup/AlbumSetupLog.h"

Q_LOGGING_CATEGORY(lcAlbumSetup, "jorv.albumsetup")

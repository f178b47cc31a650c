// What a codec class declares about its format, so that the dispatch, the bitmap bridge and the
// codec-contract test read it from the codec instead of keeping lists of format codes.
#pragma once

// A codec class states its facts as `static constexpr PictureCodecFacts kFacts{...};` (a class
// without one has the defaults below); the format table entry of its code (PictureCodecOps)
// carries them.
struct PictureCodecFacts {
    // A file holds several frames or pages: the codec decodes info.nFrame and reports
    // info.nNumFrames, which the dispatch hands back to the caller also when the decode fails.
    bool frames = false;
    // Pictures are read and written with the caller's key and version (info.key, nImgVersion).
    bool keyed = false;
    // Written pixels read back close to, not equal to, the ones written (JPEG coding).
    bool lossy = false;
    // Deepest pixels (bits) the encoder writes as they are; deeper pictures are reduced.
    int deepestWrite = 32;
};

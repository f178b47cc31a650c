// The two heavier kernels of CPicture::Resample: the bicubic B-spline filter and the box filter
// that shrinks 24-bit pictures with integer accumulators.
#pragma once

class CPicture;

// Mode 2: 16 B-spline weighted samples per pixel. `dst` is already created at the new size
// with the source's palette; rows stop early when the source's nEscape is set.
void ResampleBicubic(CPicture& src, CPicture& dst, float xScale, float yScale);

// Mode 0 for a 24-bit picture that shrinks in both directions: every destination pixel is the
// average of its source box, with partly covered source pixels weighted in thousandths, in one
// pass over the source rows. Both scales are larger than 1.
void ResampleBox24(CPicture& src, CPicture& dst, float xScale, float yScale);

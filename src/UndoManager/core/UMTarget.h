// Anything whose edits the undo manager records: a key compared by identity only.
#pragma once

class UMTarget {
public:
    virtual ~UMTarget() = default;

protected:
    UMTarget() = default;
    UMTarget(const UMTarget&) = default;
    UMTarget& operator=(const UMTarget&) = default;
};

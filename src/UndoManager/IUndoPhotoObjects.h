// What the page actions ask of photo objects beyond the page object base.
#pragma once

class CPaintObj;

class IUndoPhotoObjects {
public:
    virtual ~IUndoPhotoObjects() = default;
    // checkImageExistenceOnDisk of a photo object (a picture file that is gone makes the photo
    // rebuild from scratch); nothing for other objects.
    virtual void checkImageExistenceOnDisk(CPaintObj& object) = 0;
};

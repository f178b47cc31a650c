// The section container: a node holding numbered leaves and nested nodes keyed by their ids.
#pragma once

#include "PictureLib/io/CSection.h"

#include <map>
#include <memory>

// Children are owned by the node and kept in ascending order of id; on disk they lie in the
// order they were added, each at the position Add gave it. Reading bounds every size taken from
// the file by the container's announced size and the bytes left, caps the nesting depth, and
// stops cleanly at a damaged record.
class CCustomFileStructure : public CSection {
public:
    CCustomFileStructure();
    explicit CCustomFileStructure(int id);
    CCustomFileStructure(const CCustomFileStructure& other);
    CCustomFileStructure& operator=(const CCustomFileStructure& other);
    ~CCustomFileStructure() override;

    int Deallocate() override;
    // Appends a copy of s behind the existing children; the caller keeps s (which receives its
    // position). An id already present keeps the first child.
    int Add(CSection* s) override;
    int Remove(int id) override;
    // The child with that id, or null; the node keeps ownership.
    CSection* Extract(int id) override;
    using CSection::Extract;
    std::unique_ptr<CSection> Clone() override;
    unsigned int WriteToFile(CPicFile* f, unsigned int size, unsigned int base) override;
    unsigned int ReadFromFile(CPicFile* f, unsigned int size, unsigned int at) override;
    // 16 plus the children's totals; also stored in m_uiSize.
    unsigned int GetTotalSizeInBytes() override;
    using CSection::SetTotalSizeInBytes;
    // Records the container size a file announces.
    void SetTotalSizeInBytes(unsigned int size);
    int GetComponents() const override;

    int Copy(const CCustomFileStructure& other);

    std::map<int, std::unique_ptr<CSection>> m_mapData;

private:
    unsigned int ReadNode(CPicFile* f, unsigned int size, unsigned int at, int depth, bool& ok);
    // Reads the child whose descriptor d was just read at `at`; null when it does not fit in
    // `room` bytes, is too deeply nested, is of no known kind or cannot be read in full.
    std::unique_ptr<CSection> ReadChild(CPicFile* f, const tagSectionDataInfo& d, unsigned int at,
                                        std::int64_t room, int depth);
    // Gives the children consecutive positions in the order they lie (children removed from
    // the middle leave no gap when the node is written).
    void Relayout();
};

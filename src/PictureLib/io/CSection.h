// One numbered block of bytes of a section container, and the interface leaves and nodes share.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>

class CPicFile;

// Descriptor of one record; on disk four little-endian 32-bit fields in this order.
struct tagSectionDataInfo {
    std::int32_t m_iID = 0;
    // Leaf: number of data bytes. Node: total size, own descriptor and all records below included.
    std::uint32_t m_uiSize = 0;
    // Offset of the record's descriptor from the descriptor of the node that holds it.
    std::uint32_t m_uiPosition = 0;
    // 1 = leaf (CSection), 2 = node (CCustomFileStructure), 0 after a leaf was cleared.
    std::int32_t m_iTypeName = 0;
};

constexpr std::int32_t kSectionKindLeaf = 1;
constexpr std::int32_t kSectionKindNode = 2;
// Size of a record's descriptor on disk.
constexpr std::uint32_t kSectionDescriptorBytes = 16;

// A leaf: a block of bytes under an integer id. Nodes (CCustomFileStructure) answer the same
// virtual interface, so a node treats its children alike.
class CSection {
public:
    CSection();
    CSection(const CSection& other);
    CSection& operator=(const CSection& other);
    virtual ~CSection();

    // Clears the descriptor (the kind too) and frees the data. Returns 1.
    virtual int Deallocate();
    // A leaf becomes a copy of s. Returns 1.
    virtual int Add(CSection* s);
    // A leaf clears itself whatever the id. Returns 1.
    virtual int Remove(int id);
    // A leaf returns itself whatever the id.
    virtual CSection* Extract(int id);
    // A new copy owned by the caller.
    virtual std::unique_ptr<CSection> Clone();
    // Writes the record at base + position; returns the bytes written.
    virtual unsigned int WriteToFile(CPicFile* f, unsigned int size, unsigned int base);
    // Reads the record whose descriptor lies at `at`; returns the bytes read. `size` bounds
    // the data a leaf may claim (the bytes its container still has for it).
    virtual unsigned int ReadFromFile(CPicFile* f, unsigned int size, unsigned int at);
    // Leaf: m_uiSize + 16.
    virtual unsigned int GetTotalSizeInBytes();
    // Returns 0 and changes nothing.
    virtual int SetTotalSizeInBytes();
    virtual int GetComponents() const;
    virtual tagSectionDataInfo GetDataInfo() const;
    virtual int SetDataInfo(const tagSectionDataInfo& info);

    // Sets id and size and copies `size` bytes of data. With null data only the size is
    // recorded (the leaf is then written with zero bytes). The fourth argument is not used.
    // Returns 1.
    int SetData(int id, std::uint8_t* data, unsigned int size, unsigned int unused = 0);
    // Stores id, size and position; copies no bytes and does not use data. Returns 1.
    int GetData(int& id, std::uint8_t* data, unsigned int& size, unsigned int* position);
    // Clears this section, then copies the descriptor and the data bytes of other. Returns 1.
    int Copy(const CSection& other);

    // Reads a value section (value bytes followed by one zero byte) of type bool, int, float or
    // signed char. When the id matches and the size is sizeof(T) + 1, sets out and returns the
    // value as an int (one-byte values zero-extended, four-byte values by their bits); otherwise
    // returns 0 and leaves out alone.
    template <typename T>
    int Extract(int id, T& out)
    {
        static_assert((std::is_same_v<T, bool>) || (std::is_same_v<T, int>)
                      || (std::is_same_v<T, float>) || (std::is_same_v<T, signed char>));
        if (m_stSDInfo.m_iID != id || m_stSDInfo.m_uiSize != sizeof(T) + 1 || !m_pcData)
            return 0;
        if constexpr (std::is_same_v<T, bool>) {
            // Any non-zero byte reads as true; copying it raw would make an invalid bool.
            out = m_pcData[0] != 0;
        } else {
            std::memset(&out, 0, sizeof(T));
            std::memcpy(&out, m_pcData.get(), sizeof(T));
        }
        if constexpr (sizeof(T) == 1) {
            return static_cast<int>(m_pcData[0]);
        } else {
            std::int32_t bits = 0;
            std::memcpy(&bits, m_pcData.get(), sizeof(bits));
            return bits;
        }
    }

    tagSectionDataInfo m_stSDInfo;
    // m_uiSize data bytes, or null when the section holds none.
    std::unique_ptr<std::uint8_t[]> m_pcData;

protected:
    friend class CCustomFileStructure;
    // Reads a leaf record at `at`; ok is false when the stream ended early or the record claims
    // more data than the stream still holds (the leaf is then left cleared).
    unsigned int ReadLeaf(CPicFile* f, unsigned int at, bool& ok);
    // The start of every read: clears the record (Deallocate), then reads its descriptor at
    // `at`. False, with the descriptor cleared, when the stream cannot give it.
    bool ReadDescriptorAt(CPicFile* f, unsigned int at);
};

// Reads and writes a record descriptor as four little-endian 32-bit fields.
bool readSectionDescriptor(CPicFile* f, tagSectionDataInfo& info);
bool writeSectionDescriptor(CPicFile* f, const tagSectionDataInfo& info);
// Moves the stream to a record's position; false beyond what the stream's offsets can reach.
bool seekSectionRecord(CPicFile* f, std::uint64_t position);

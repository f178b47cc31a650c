// Life cycle of the image object: start-up, creation, destruction, copy, transfer and ghosting.
#include "PictureLib/picture/CPicture.h"

#include "PictureLib/support/PictureError.h"
#include "PictureLib/support/PictureLibLimits.h"
#include "PictureLib/support/PictureLoadBudget.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace {

constexpr std::uint32_t kInfoHeaderBytes = sizeof(tagBITMAPINFOHEADER);

// The kept depth of a requested depth: 1, 4, 8 or 24 bits.
std::uint16_t keptDepth(std::uint32_t bpp)
{
    if (bpp <= 1)
        return 1;
    if (bpp <= 4)
        return 4;
    if (bpp <= 8)
        return 8;
    return 24;
}

} // namespace

CPicture::CPicture(std::uint32_t imagetype)
    : bKeepDib32(false)
{
    Startup(imagetype);
}

CPicture::CPicture(std::uint32_t width, std::uint32_t height, std::uint32_t bpp,
                   std::uint32_t imagetype)
    : bKeepDib32(false)
{
    Startup(imagetype);
    Create(width, height, bpp, imagetype);
}

CPicture::CPicture(const CPicture& src, bool copypixels, bool copyselection, bool copyalpha)
    : bKeepDib32(false)
{
    Startup(src.info.dwType);
    Copy(src, copypixels, copyselection, copyalpha);
}

CPicture::~CPicture()
{
    Destroy();
}

CPicture& CPicture::operator=(const CPicture& src)
{
    if (this != &src)
        Copy(src, true, true, true);
    return *this;
}

void CPicture::Startup(std::uint32_t imagetype)
{
    pDibBlock = nullptr;
    pSelectionMask = nullptr;
    pAlphaMask = nullptr;
    ppLayers = nullptr;
    pDib32 = nullptr;
    head = tagBITMAPINFOHEADER{};
    info = tagPictureInfo{};
    info.dwType = imagetype;
    info.nBkgndIndex = -1;
    info.nQuality = 75;
    info.xDPI = 96;
    info.yDPI = 96;
    info.nAlphaMax = 255;
    info.bEnabled = true;
    info.dwKeyColor = 0xFFFFFFFFu;
}

void CPicture::Destroy()
{
    if (info.pGhost)
        return;
    if (ppLayers) {
        for (std::int32_t i = 0; i < info.nNumLayers; ++i)
            delete ppLayers[i];
        std::free(ppLayers);
        ppLayers = nullptr;
        info.nNumLayers = 0;
    }
    using picturelib::PictureLoadBudget;
    PictureLoadBudget::release(pSelectionMask);
    pSelectionMask = nullptr;
    PictureLoadBudget::release(pAlphaMask);
    pAlphaMask = nullptr;
    PictureLoadBudget::release(pDibBlock);
    pDibBlock = nullptr;
    PictureLoadBudget::release(pDib32);
    pDib32 = nullptr;
    info.pImage = nullptr;
}

bool CPicture::fail(const char* format, ...)
{
    static_assert(sizeof(info.szLastError) == picturelib::kErrorTextSize);
    std::va_list args;
    va_start(args, format);
    picturelib::formatErrorV(info.szLastError, format, args);
    va_end(args);
    return false;
}

void* CPicture::Create(std::uint32_t width, std::uint32_t height, std::uint32_t bpp,
                       std::uint32_t imagetype, bool zeroRows)
{
    Destroy();
    // A ghost that is re-created stops borrowing: the new block is its own.
    info.pGhost = nullptr;
    pDibBlock = pSelectionMask = pAlphaMask = nullptr;
    pDib32 = nullptr;
    ppLayers = nullptr;
    info.pImage = nullptr;

    info.dwImageWidth = width;
    info.dwImageHeight = height;
    info.wImageBpp = static_cast<std::uint16_t>(bpp);

    // Both refusals, a size past the caps and a failed allocation, leave an empty image.
    const auto cannotAllocate = [this](const char* message) -> void* {
        head.biWidth = head.biHeight = 0;
        head.biSizeImage = 0;
        info.dwEffWidth = 0;
        fail("%s", message);
        return nullptr;
    };
    constexpr char kNoMemory[] = "CPicture::Create can't allocate memory";

    const std::uint16_t depth = keptDepth(bpp);
    const std::uint32_t colours = depth == 1 ? 2 : depth == 4 ? 16 : depth == 8 ? 256 : 0;
    // Sizes come from file headers: compute them in 64 bits and refuse what passes the caps
    // instead of letting a 32-bit product wrap into a small block.
    const std::uint64_t effWidth = ((std::uint64_t(width) * depth + 31) >> 5) << 2;
    const std::uint64_t imageBytes = effWidth * height;
    const std::uint64_t blockBytes = imageBytes + kInfoHeaderBytes + colours * 4u;
    if (width > picturelib::kMaxPictureSide || height > picturelib::kMaxPictureSide
        || blockBytes > picturelib::maxPixelBlockBytes())
        return cannotAllocate(kNoMemory);
    // The 32-bit copy is made beside the block, so the load's budget must hold both at once.
    const std::uint64_t bytes32 = std::uint64_t(width) * height * 4 + kInfoHeaderBytes;
    const bool with32 = bKeepDib32 && bpp == 32 && bytes32 <= picturelib::maxPixelBlockBytes();
    using picturelib::PictureLoadBudget;
    if (!PictureLoadBudget::fits(blockBytes + (with32 ? bytes32 : 0)))
        return cannotAllocate(picturelib::kLoadBudgetMessage);

    head.biSize = kInfoHeaderBytes;
    head.biWidth = static_cast<std::int32_t>(width);
    head.biHeight = static_cast<std::int32_t>(height);
    head.biPlanes = 1;
    head.biBitCount = depth;
    head.biCompression = 0;
    head.biSizeImage = static_cast<std::uint32_t>(imageBytes);
    head.biClrUsed = colours;
    head.biClrImportant = 0;
    info.dwEffWidth = static_cast<std::uint32_t>(effWidth);
    info.dwType = imagetype;

    // Zero-filled, so rows a short read leaves untouched never show old heap bytes; the header
    // and palette are zeroed in any case.
    pDibBlock = PictureLoadBudget::allocate(blockBytes, zeroRows);
    if (!pDibBlock)
        return cannotAllocate(kNoMemory);
    if (!zeroRows)
        std::memset(pDibBlock, 0, std::size_t(blockBytes - imageBytes));

    if (with32) {
        pDib32 = PictureLoadBudget::allocate(bytes32, true);
        if (pDib32) {
            tagBITMAPINFOHEADER head32 = head;
            head32.biBitCount = 32;
            head32.biSizeImage = static_cast<std::uint32_t>(bytes32 - kInfoHeaderBytes);
            std::memcpy(pDib32, &head32, kInfoHeaderBytes);
        }
    }

    SelectionDelete();
    AlphaDelete();
    std::memcpy(pDibBlock, &head, kInfoHeaderBytes);
    info.pImage = GetBits(0);
    return pDibBlock;
}

void CPicture::Copy(const CPicture& src, bool copypixels, bool copyselection, bool copyalpha)
{
    if (this == &src)
        return;
    // Free with this image's own layer count before the source's record replaces it.
    Destroy();
    info = src.info;
    info.pGhost = nullptr;
    info.pImage = nullptr;
    // The layers are not copied, so their count must not claim any.
    info.nNumLayers = 0;
    if (!Create(static_cast<std::uint32_t>(src.head.biWidth),
                static_cast<std::uint32_t>(src.head.biHeight), src.head.biBitCount,
                src.info.dwType))
        return;

    CPicture& source = const_cast<CPicture&>(src);
    if (copypixels && src.pDibBlock && source.GetSize() == GetSize()) {
        std::memcpy(pDibBlock, src.pDibBlock, GetSize());
    } else {
        SetPalette(source.GetPalette(), source.head.biClrUsed);
    }

    const std::uint64_t maskBytes = MaskBytes();
    if (copyselection && src.pSelectionMask && maskBytes) {
        pSelectionMask = static_cast<std::uint8_t*>(
            picturelib::PictureLoadBudget::allocate(maskBytes, false));
        if (pSelectionMask)
            std::memcpy(pSelectionMask, src.pSelectionMask, maskBytes);
    }
    if (copyalpha && src.pAlphaMask && maskBytes) {
        pAlphaMask = static_cast<std::uint8_t*>(
            picturelib::PictureLoadBudget::allocate(maskBytes, false));
        if (pAlphaMask)
            std::memcpy(pAlphaMask, src.pAlphaMask, maskBytes);
    }
    m_stCFS = src.m_stCFS;
}

void CPicture::Transfer(CPicture& from)
{
    if (this == &from)
        return;
    Destroy();
    head = from.head;
    info = from.info;
    pDibBlock = from.pDibBlock;
    pSelectionMask = from.pSelectionMask;
    pAlphaMask = from.pAlphaMask;
    ppLayers = from.ppLayers;
    pDib32 = from.pDib32;
    bKeepDib32 = from.bKeepDib32;
    m_stCFS = from.m_stCFS;

    from.head = tagBITMAPINFOHEADER{};
    from.info = tagPictureInfo{};
    from.pDibBlock = nullptr;
    from.pSelectionMask = nullptr;
    from.pAlphaMask = nullptr;
    from.ppLayers = nullptr;
    from.pDib32 = nullptr;
}

void CPicture::Ghost(CPicture* from)
{
    if (!from || from == this)
        return;
    // A ghost frees nothing, so whatever this image owned is released first.
    Destroy();
    head = from->head;
    info = from->info;
    pDibBlock = from->pDibBlock;
    pSelectionMask = from->pSelectionMask;
    pAlphaMask = from->pAlphaMask;
    ppLayers = from->ppLayers;
    pDib32 = nullptr;
    info.pGhost = from;
    m_stCFS = from->m_stCFS;
    m_rowSource = from->m_rowSource;
}

void CPicture::CopyInfo(const CPicture& src)
{
    if (pDibBlock || this == &src)
        return;
    info = src.info;
    // Without a block there is nothing to borrow or point into.
    info.pImage = nullptr;
    info.pGhost = nullptr;
    info.nNumLayers = 0;
}

std::uint64_t CPicture::MaskBytes() const
{
    if (!pDibBlock || head.biWidth <= 0 || head.biHeight <= 0)
        return 0;
    return std::uint64_t(head.biWidth) * std::uint64_t(head.biHeight);
}

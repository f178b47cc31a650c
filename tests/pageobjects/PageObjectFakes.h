// The page object tests' world on the shared fakes (fakes/EffectsFakes.h), and a page object
// kind with a plain bitmap.
#pragma once

#include "pageobjects/CPaintObj.h"

#include "PictureLib/QUBMacCMBitmap.h"

#include "fakes/EffectsFakes.h"

#include <array>
#include <memory>
#include <optional>

namespace jorv::test::pobjfakes {

// Installs the controller and the document controller for the scope's lifetime: an open album
// with its size-photo panel, settings without guide lines, and a current page of 4000 x 4000
// with its view. The page objects and the panels stay the ones the code installs itself.
class Installed : public jorv::test::Installed {
public:
    Installed()
        : jorv::test::Installed(Services::ControllerAndPage)
    {
        settings.gridShow = false;
        album.panel = &panel;
        pageView.undoRedo = 5;
        page.view = &pageView;
        page.canvas = {4000, 4000};
        documents->current = &page;
        wire(*controller);
    }

    // Installs other in place of the scope's controller, with the same album and settings.
    void install(const std::shared_ptr<jorv::test::FakeController>& other)
    {
        wire(*other);
        AppServices::install(other);
    }

    jorv::test::FakeAppInfo& info() { return settings; }
    jorv::test::FakeView& view() { return pageView; }

    jorv::test::FakeInfoPanel panel;
    jorv::test::FakeAlbum album;
    jorv::test::FakeAppInfo settings;
    jorv::test::FakeView pageView;
    jorv::test::FakeDocument page;

private:
    void wire(jorv::test::FakeController& c)
    {
        c.open = true;
        c.album = &album;
        c.info = &settings;
    }
};

// A page object whose raw bitmap is an opaque colour of a fixed pixel size.
class TestObject : public CPaintObj {
public:
    TestObject() = default;
    explicit TestObject(const platform::Rect& r)
        : CPaintObj(r)
    {
    }

    PaintObjectKind objectKind() const override { return kind; }
    int getPaintImgType() const override { return kind == PaintObjectKind::Photo ? imgType : -1; }

    bool getBitmap(int, IPageView*, int) override
    {
        ++builds;
        if (failBuild)
            return false;
        auto bitmap = QUBMacCMBitmap::createBitmapImageRep(nullptr, bitmapWidth, bitmapHeight, 8, 4,
                                                           true, bitmapWidth * 4, 32);
        std::uint8_t* p = bitmap->bitmapData();
        for (long i = 0; i < bitmapWidth * bitmapHeight; ++i) {
            // The top rows (first in memory) may have a colour of their own.
            const bool top = topColour && i < bitmapWidth * (bitmapHeight / 2);
            const std::uint8_t* c = top ? topColour->data() : colour;
            p[4 * i] = c[0];
            p[4 * i + 1] = c[1];
            p[4 * i + 2] = c[2];
            p[4 * i + 3] = 255;
        }
        setBmpImage(std::move(bitmap));
        return true;
    }
    // Makes the bitmap now (as a burn would).
    void giveBitmap(long width, long height)
    {
        bitmapWidth = width;
        bitmapHeight = height;
        getBitmap(0, nullptr, 8);
    }
    std::unique_ptr<CPaintObj> Clone1() const override
    {
        auto copy = std::make_unique<TestObject>();
        copy->kind = kind;
        copy->retrieveData1(*this);
        return copy;
    }
    bool isShiftKeyDown() const override { return shift; }

    PaintObjectKind kind = PaintObjectKind::Other;
    int imgType = 0;
    long bitmapWidth = 100;
    long bitmapHeight = 100;
    std::uint8_t colour[3] = {200, 40, 40};
    std::optional<std::array<std::uint8_t, 3>> topColour;
    bool failBuild = false;
    bool shift = false;
    int builds = 0;
};

} // namespace jorv::test::pobjfakes

// The page templates the designer ships, one plan each: the album format whose page it is made
// on, the page, and what is put onto it before the template panel saves it as a template.
#pragma once

#include <QString>

#include <functional>
#include <vector>

class QUBDocument;
class QUBDrawView;

namespace jorv::starter {

// How a photo frame of a template looks: a shipped frame picture, a shadow. (Masks and cliparts
// stay out of templates: the page file keeps their outline traced pixel by pixel, hundreds of KB.)
struct PhotoLook {
    QString frame;
    bool shadow = false;

    static PhotoLook shadowed()
    {
        PhotoLook look;
        look.shadow = true;
        return look;
    }
    static PhotoLook framed(const QString& frame, bool shadow = false)
    {
        PhotoLook look;
        look.frame = frame;
        look.shadow = shadow;
        return look;
    }
};

// Puts objects onto the open page of a new album; the shipped pictures lie below programs.
class TemplatePage {
public:
    TemplatePage(QUBDocument& document, QUBDrawView& view, QString programs);

    // The page background: a shipped picture ("Backgrounds/Scenes/Sky.jpg") stretched over it.
    void background(const QString& picture);
    // A photo frame with the placeholder picture, at the share of the page's canvas (left, top,
    // width, height, 0 to 1, from the top left), looking as look says.
    void photo(double left, double top, double width, double height, const PhotoLook& look = {});
    // A line of text centred on the share of the canvas's width, its top at top.
    void title(const QString& text, double centre, double top, float points, unsigned rgb);

private:
    QString shipped(const QString& relative) const;

    QUBDocument& m_document;
    QUBDrawView& m_view;
    QString m_programs;
};

struct TemplatePlan {
    // The category folder below "Templates" and the template's name (the file without ".xtp").
    const char* category;
    const char* name;
    // The new album it is made in (the format and cover type the new-album dialog offers) and the
    // page of that album (a single page or a two-page spread).
    const char* format;
    const char* coverType;
    int pageIndex;
    std::function<void(TemplatePage&)> compose;
};

std::vector<TemplatePlan> templatePlans();

} // namespace jorv::starter

// The price page "Intro.html": a page written in the repository with the prices of the price list
// the programs ship filled in, but for the disc handed in at a shop, whose price the shop sets.
#pragma once

#include <QString>

namespace helpdocs {

// What the price page is made of: its template (HTML with the line "<!-- PRICES -->" where the
// price tables go), the shipped price list and ordering details (the lab's XML), and the string
// table the order options' names come from.
struct PricePageSources {
    QString pageTemplate;
    QString priceList;
    QString orderingDetails;
    QString stringTable;
};

// Writes the page to output, in place only when complete. False with a message in error when a
// source cannot be read, the template has no marker, or the price list names no article with a
// price of the lab's own.
bool writePricePage(const PricePageSources& sources, const QString& output, QString& error);

} // namespace helpdocs

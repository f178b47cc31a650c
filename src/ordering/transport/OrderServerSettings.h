// Where the order server is reached when no load-balancing reply is stored, and which extra CA
// the client trusts: the section "OrderServer" of the user's profile.
#pragma once

#include <QString>

#include <optional>

class CProfileStore;

namespace ordering {

struct OrderServerSettings {
    // Host (with port) and path, without scheme.
    QString loadBalancer;
    QString controller;
    // Full base address of the document type definitions.
    QString dtdUrl;
    // A PEM file trusted besides the system's CAs; empty for none.
    QString extraCertificates;

    static constexpr const char* kSection = "OrderServer";
    // Until an operator sets the lab's hosts, names that never resolve.
    static constexpr const char* kDefaultLoadBalancer
        = "loadbalancer.jorv.invalid/xtci2.1/controller";
    static constexpr const char* kDefaultController = "orders.jorv.invalid/xtci2.1/controller";

    // The entries "LoadBalancer", "Controller", "DtdURL" and "ExtraCertificates"; a missing entry,
    // or an address that is not host and path, gives the default.
    static OrderServerSettings read(const CProfileStore& profile);
    static OrderServerSettings read();
};

// The text when it is a host (with an optional port) and a path, without scheme, user part,
// query or fragment; else empty. Addresses from stored replies and settings pass through it.
std::optional<QString> hostAndPath(const QString& text);
// The host and port of such an address ("h:1/x" -> "h:1").
QString hostOf(const QString& address);

} // namespace ordering

// The request documents of the order-server exchange: seventeen builders, the shipping-address
// fragment of the order declaration and the escape of the payment query string. Pure functions
// of the session values and the explicit arguments; each returns the exact text to post.
#pragma once

#include "ordering/requests/RequestSession.h"

#include <QString>

#include <optional>

namespace ordering {

// An address as the registration, user-information and shipping-address forms hold it.
struct PostalAddress {
    QString salutation; // title of the selected salutation item
    QString firstName;
    QString lastName;
    QString street;
    QString zip;
    QString city;
    QString cityPart;   // the locality field
    QString country;    // title of the selected country item
    QString isoCountry; // "ISO_COUNTRY" of the COUNTRIES_ARRAY entry at the selected index
    QString phone;
    QString cellularPhone;
    QString companyName;
};

// The new customer's details (m_pUserDetailsDict: "EMAIL_ID", "PASSWORD", "SEC_Q", "SEC_ANS" and
// the address keys; the ISO code from the registration country pop-up).
struct UserAddDetails {
    QString email;
    QString password;
    QString secQuestion;
    QString secAnswer;
    PostalAddress address;
};

// The change-login view: each item is sent only while its box is on, else its element is empty.
// The address part comes from the user-information view.
struct UserChangeDetails {
    bool changeEmail = false;
    QString email;
    bool changePassword = false;
    QString password;
    bool changeSecurityQuestion = false; // covers the question and its answer
    QString secQuestion;
    QString secAnswer;
    PostalAddress address;
};

class OrderRequests {
public:
    explicit OrderRequests(RequestSession session);

    const RequestSession& session() const { return m_session; }

    QString getLoadbalenceRequest() const;
    QString getSessionRequest() const;
    QString getLoginRequest(const QString& login, const QString& password) const;
    QString getUserInfoRequest() const;
    QString getUserAddRequest(const UserAddDetails& details) const;
    QString getUserChangeRequest(const UserChangeDetails& details) const;
    // `login`: the login view's e-mail field.
    QString getSecurityQuestionRequest(const QString& login) const;
    // `login`: the login view's e-mail field; `secAnswer`: the forgotten-password answer field.
    QString getSecurityAnswerRequest(const QString& login, const QString& secAnswer) const;
    QString getOrderingDetailsRequest() const;
    // `serverTimeStamp`: the stored price list's server time stamp; empty gives the fixed stamp
    // "2007-10-30T15:25:37".
    QString getPriceListRequest(const QString& serverTimeStamp) const;
    QString getAddressInfoRequest() const;
    // `couponId`: the login view's coupon field.
    QString getCouponCheckRequest(const QString& couponId) const;
    // The collection-point search: with `allLocations` neither zip nor city is sent; otherwise
    // each only when not empty.
    QString getLocationListRequest(bool allLocations, const QString& zip,
                                   const QString& city) const;
    QString getUploadCtrlRequest() const;
    QString getBulkStopRequest() const;
    // `accountInfo`: the stored payment query string (m_strAccountInfo), already escaped by
    // encodeCharecter; none when no payment query string is stored.
    QString getOrderFinishRequest(const std::optional<QString>& accountInfo) const;
    // `mode`: "normal" or "abort".
    QString getEndSessionRequest(const QString& mode) const;

    // The shipping-address element the order declaration appends (a fragment, not a document).
    static QString getShippingInfoXMLString(const PostalAddress& shipping);

    // The payment query string's own escape: "&", then ">", then "<" become entities.
    static QString encodeCharecter(const QString& text);

private:
    RequestSession m_session;
};

} // namespace ordering

#pragma once

#include "fakes/fake_service_host.h"

#include <QObject>

namespace orvia::test {

// The web image search for tests, on an HTTPS host of its own: "GET /v1/search/image" with
// "query", "display" and "start", answering hits of a made-up result set of `total()` pictures
// ("https://img.invalid/<n>.jpg", thumbnails "https://thumb.invalid/<n>.jpg", n from 1) as the
// service does: a page of "display" hits (at most 100) from "start" (1 to 1000, else 400).
// Only the registration below is served; any other answers 401. Canned answers (answer())
// come ahead of that. Pictures of its own lie on the same loopback host (pictureUrl()).
class FakeImageSearch : public FakeServiceHost
{
public:
    // Made-up values, never a real registration.
    static constexpr const char *ClientId = "TestClientId0000000A";
    static constexpr const char *ClientSecret = "TestSecr9Z";

    explicit FakeImageSearch(const TestCa *ca = nullptr, QObject *parent = nullptr);

    // A picture of its own on this host ("<origin>/pictures/<n>.png"), served whether or not
    // the hits name them; any other "/pictures/…" name answers 404.
    [[nodiscard]] QString pictureUrl(int n) const;

    // How many pictures every query finds.
    [[nodiscard]] int total() const { return m_total; }
    void setTotal(int total) { m_total = total; }
    // The hits' pictures served by this host ("<origin>/pictures/<n>.png", thumbnails
    // "<origin>/pictures/<n>-thumb.png"), so an app trusting its CA shows them: for the demo.
    void servePictures(bool serve) { m_servePictures = serve; }

private:
    int m_total = 5000;
    bool m_servePictures = false;
};

} // namespace orvia::test

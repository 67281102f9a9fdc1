// Locate questions: point at a country or a body of water on the map, or at the capital among
// the cities of one country's zoom view.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Question.h"
#include "framework/Gdi.h"
#include "geo/Forward.h"

class cLocateProvinceQuestion : public cQuestion {
  public:
    cLocateProvinceQuestion();
    void Ask() override;

    void MouseMove(int16_t x, int16_t y);
    void Paint(TDC& dc, bool erase, TRect& rect);
    void LeftButtonDown(int16_t x, int16_t y);
    void Flash();
    // Where the keyboard moves: every country.
    std::vector<TPoint> KeyCandidates();

    // The area to find. cTarnwickTest::BuildQuestions points it at an entry of ProvinceAreas; the
    // click handler uses it without a null test.
    cProvinceArea* Province = nullptr;
    // Passed to TrackHover and Unlight along with the candidate list; starts at -1, which is no
    // index.
    int16_t Hover = -1;
    xNotifyPoint<cLocateProvinceQuestion> FlashNotify;
    static int16_t FlashCount;

  protected:
    void EndFlash() override;
};

class cLocateCountryQuestion : public cLocateProvinceQuestion {
  public:
    cLocateCountryQuestion();
    std::string& GetPrompt() override;
};

class cLocateWaterQuestion : public cQuestion {
  public:
    cLocateWaterQuestion();
    std::string& GetPrompt() override;
    void Ask() override;

    void MouseMove(int16_t x, int16_t y);
    void Paint(TDC& dc, bool erase, TRect& rect);
    void LeftButtonDown(int16_t x, int16_t y);
    void Flash();
    // Every body of water.
    std::vector<TPoint> KeyCandidates();

    xNotifyPoint<cLocateWaterQuestion> FlashNotify;
    int16_t Hover = -1;
    // The water to find, which the prompt and the click handler use without a null test.
    cWaterArea* Water = nullptr;
    static int16_t FlashCount;

  protected:
    void EndFlash() override;
};

class cLocateCityQuestion : public cQuestion {
  public:
    cLocateCityQuestion();
    void Ask() override;
    virtual void MouseMove(int16_t x, int16_t y);
    virtual void Paint(TDC& dc, bool erase, TRect& rect);
    virtual void LeftButtonDown(int16_t x, int16_t y);
    virtual void Flash();
    // The country's cities, where its view shows them.
    std::vector<TPoint> KeyCandidates();
    virtual cCityArea* TargetCity() = 0;

    // The country whose view is painted and whose cities are the candidates, not itself the
    // answer.
    cProvinceArea* Province = nullptr;
    xNotifyPoint<cLocateCityQuestion> FlashNotify;
    int16_t Hover = -1;
    static int16_t FlashCount;

  protected:
    void EndFlash() override;
};

class cLocateCapitalQuestion : public cLocateCityQuestion {
  public:
    cLocateCapitalQuestion();
    std::string& GetPrompt() override;
    cCityArea* TargetCity() override;
};

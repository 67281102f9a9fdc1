// Multiple-choice questions about one country: which languages are spoken there, which
// monetary unit is used there; five boxes, all texts different, one of them right.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Question.h"
#include "framework/Gdi.h"
#include "geo/Forward.h"
#include "geo/LabelArea.h"

class cProvinceInfoQuestion : public cQuestion {
  public:
    cProvinceInfoQuestion();
    ~cProvinceInfoQuestion() override;

    void SetProvince(cProvinceArea* province);
    void Ask() override;
    virtual void MouseMove(int16_t x, int16_t y);
    virtual void Paint(TDC& dc, bool erase, TRect& rect);
    virtual void LeftButtonDown(int16_t x, int16_t y);
    virtual void Flash();
    // Fills `out` with up to n countries whose facts are pairwise different and not true of
    // the asked one.
    virtual void ChooseWrongAreas(int16_t n, std::vector<cProvinceArea*>& out);
    virtual void RemoveWrongChoices();
    virtual std::string& Fact(cProvinceArea* area) = 0;

    cProvinceArea* Province = nullptr;
    xNotifyPoint<cProvinceInfoQuestion> FlashNotify;
    int16_t Hover = -1;
    std::vector<cLabelArea*> Choices;
    cLabelArea Answer;
    static int16_t FlashCount;

  protected:
    void EndFlash() override;
    // Whether a fact text is true of the asked country: every language or unit it names is one
    // the country has ("Russian" of "Belarusian, Russian", "Franc" of "Spanish peseta, French
    // franc"), whatever words the two texts use for it.
    bool TrueOfProvince(const std::string& fact);

  private:
    void DeleteChoices();
};

class cLanguageQuestion : public cProvinceInfoQuestion {
  public:
    cLanguageQuestion();
    std::string& GetPrompt() override;
    std::string& Fact(cProvinceArea* area) override;
};

class cMonitaryUnitQuestion : public cProvinceInfoQuestion {
  public:
    cMonitaryUnitQuestion();
    std::string& GetPrompt() override;
    std::string& Fact(cProvinceArea* area) override;
};

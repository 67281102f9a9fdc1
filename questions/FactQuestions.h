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
    // The five choices.
    std::vector<TPoint> KeyCandidates();
    // Fills `out` with up to n countries whose facts are pairwise different and not true of
    // the asked one.
    virtual void ChooseWrongAreas(int16_t n, std::vector<cProvinceArea*>& out);
    virtual void RemoveWrongChoices();
    virtual std::string& Fact(cProvinceArea* area) = 0;
    // The fact as the language in use shows it: what the boxes read.
    virtual std::string ShownFact(cProvinceArea* area) = 0;
    // The program speaks another language: the boxes read the facts in it.
    void LanguageChanged() override;

    cProvinceArea* Province = nullptr;
    xNotifyPoint<cProvinceInfoQuestion> FlashNotify;
    int16_t Hover = -1;
    std::vector<cLabelArea*> Choices;
    // The country whose fact each box of Choices shows.
    std::vector<cProvinceArea*> ChoiceAreas;
    cLabelArea Answer;
    // The boxes' texts are written smaller where they would not fit this: they stand left of
    // the picture.
    static constexpr int16_t kChoiceRoom = 216;
    static int16_t FlashCount;

  protected:
    void EndFlash() override;
    // Whether a country's fact is true of the asked one: every language or unit it names is
    // one the asked country has ("Russian" of "Belarusian, Russian", "Franc" of "Spanish
    // peseta, French franc"), whatever words the two texts use for it; or, as the language in
    // use shows them, its text or every part of it is one of the asked country's.
    bool TrueOfProvince(cProvinceArea* area);

  private:
    void DeleteChoices();
};

class cLanguageQuestion : public cProvinceInfoQuestion {
  public:
    cLanguageQuestion();
    std::string& GetPrompt() override;
    std::string& Fact(cProvinceArea* area) override;
    std::string ShownFact(cProvinceArea* area) override;
};

class cMonitaryUnitQuestion : public cProvinceInfoQuestion {
  public:
    cMonitaryUnitQuestion();
    std::string& GetPrompt() override;
    std::string& Fact(cProvinceArea* area) override;
    std::string ShownFact(cProvinceArea* area) override;
};

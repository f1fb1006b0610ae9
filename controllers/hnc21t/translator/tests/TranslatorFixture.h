/*
 * Builds the test surroundings in layers: the base fixture, then the controller state and the
 * language, then a tool and the translator, taken down in reverse order. Translate passes a
 * program's text through the global run buffer; afterwards a test reads its return value, the
 * recorded boxes or the output messages.
 */
#pragma once
// An HNC-21T state in a throw-away program folder, English texts, and the message boxes recorded.
#include "controllers/hnc21t/core/tests/Hnc21tFixture.h"
#include "controllers/hnc21t/core/LumoCFLBuffer_HNC21.h"
#include "controllers/hnc21t/core/LumoCLFCommand_HNC21T.h"
#include "controllers/hnc21t/translator/FanucCodeClass_HNC21T.h"
#include "platform/MessageBox.h"
#include "platform/Codepage.h"
#include "state/OutputMessages.h"

#include <memory>
#include <vector>

class TranslatorFixture : public Hnc21tFixture {
protected:
    void SetUp() override {
        Hnc21tFixture::SetUp();
        m_state = std::make_unique<CStateParams_HNC21T>();
        // A failed assertion leaves only this SetUp, and a derived one carries on, so the state is
        // made before it.
        ASSERT_TRUE(UseLanguage(1));
    }
    void TearDown() override {
        m_state.reset();
        Hnc21tFixture::TearDown();
    }
    std::vector<std::string> Errors() const {
        std::vector<std::string> texts;
        for (const CEkcncError& e : g_OutputMessages.Snapshot()) texts.push_back(e.GetText());
        return texts;
    }

    std::unique_ptr<CStateParams_HNC21T> m_state;
    kt::RecordingMessageBoxSink m_boxes;
    // Holds the address of m_boxes, so it is declared after it and destroyed before it.
    kt::ScopedMessageBoxSink m_scopedSink{&m_boxes};
    std::vector<double> m_vars = std::vector<double>(FanucCodeClass_HNC21T::kVariables, 0.0);
};

// A translator over the run buffer, tool 1 chosen.
class TranslatingFixture : public TranslatorFixture {
protected:
    void SetUp() override {
        TranslatorFixture::SetUp();
        m_state->SetCurrentTool(1);
        m_translator = std::make_unique<CLumoCLFCommand_HNC21T>();
    }
    void TearDown() override {
        m_translator.reset();
        // The run buffer is global and outlives the fixture; without this the next test would
        // start with this program's text.
        g_HncRunBuffer.Clear();
        TranslatorFixture::TearDown();
    }
    // The program's blocks, the message boxes shown for it only.
    int Translate(const std::string& program) {
        g_HncRunBuffer.SetText(program);
        m_boxes.Clear();
        T().Reset();
        return T().TranslateProgram();
    }
    // Only the first box counts; no box at all gives an empty string.
    std::string Shown() const { return m_boxes.Shown().empty() ? std::string() : m_boxes.Shown()[0].text; }
    CLumoCLFCommand_HNC21T& T() { return *m_translator; }
    std::unique_ptr<CLumoCLFCommand_HNC21T> m_translator;
};

// The five rewrite rules that turn a typed function into a Tcl expression, on PCRE2. Apart from
// the math interpreter's code, so that the worker program, which never rewrites, needs neither
// PCRE2 nor ICU.
#include "expression.h"

#include "common/utf.h"
#include "platform/errors.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <array>

namespace tavrelo {

namespace {

struct RewriteRule {
    const char* pattern;
    const char* replacement;
};

// Applied in this order, each to the result of the one before. PCRE2's \s would also take
// U+180E, which Unicode no longer counts as white space, so rule 1 names the property itself.
constexpr std::array<RewriteRule, 5> rewriteRules = {{
    {R"(\p{White_Space})", ""},
    {R"((\d)([a-z]))", "$1*$2"},
    {R"(/)", "*1.0/"},
    {R"((?<![a-z])([a-g])(x)(?![a-z]))", "$1*$2"},
    {R"((?<![a-z])(x)(?![a-z]))", "$$x"},
}};

// The rule patterns, compiled once for the life of the program.
class CompiledRules {
  public:
    CompiledRules() {
        for (std::size_t i = 0; i < rewriteRules.size(); ++i) {
            int errorCode = 0;
            PCRE2_SIZE errorOffset = 0;
            codes_[i] = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(rewriteRules[i].pattern),
                                      PCRE2_ZERO_TERMINATED, PCRE2_UTF | PCRE2_UCP, &errorCode,
                                      &errorOffset, nullptr);
            if (codes_[i] == nullptr) {
                release();
                throw platform::FatalError(std::string("cannot compile rewrite rule ") +
                                           rewriteRules[i].pattern);
            }
        }
    }
    ~CompiledRules() { release(); }
    CompiledRules(const CompiledRules&) = delete;
    CompiledRules& operator=(const CompiledRules&) = delete;

    const pcre2_code* operator[](std::size_t i) const { return codes_[i]; }

  private:
    void release() noexcept {
        for (pcre2_code*& code : codes_) {
            pcre2_code_free(code);
            code = nullptr;
        }
    }
    std::array<pcre2_code*, rewriteRules.size()> codes_{};
};

const CompiledRules& compiledRules() {
    static const CompiledRules rules;
    return rules;
}

bool isUtf8Error(int code) {
    return code <= PCRE2_ERROR_UTF8_ERR1 && code >= PCRE2_ERROR_UTF8_ERR21;
}

std::string replaceAll(const pcre2_code* code, const char* replacement, std::string_view subject) {
    std::string result(subject.size() * 2 + 16, '\0');
    for (;;) {
        PCRE2_SIZE length = result.size();
        const int rc = pcre2_substitute(
            code, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(), 0,
            PCRE2_SUBSTITUTE_GLOBAL | PCRE2_SUBSTITUTE_OVERFLOW_LENGTH, nullptr, nullptr,
            reinterpret_cast<PCRE2_SPTR>(replacement), PCRE2_ZERO_TERMINATED,
            reinterpret_cast<PCRE2_UCHAR*>(result.data()), &length);
        if (rc >= 0) {
            result.resize(length);
            return result;
        }
        if (rc == PCRE2_ERROR_NOMEMORY) {
            // length now holds the size needed, the terminating NUL included.
            result.resize(length);
            continue;
        }
        if (isUtf8Error(rc)) {
            throw quobel::common::InvalidUtf8Error();
        }
        throw platform::FatalError("expression rewrite failed with PCRE2 code " +
                                   std::to_string(rc));
    }
}

} // namespace

std::string translateExpression(std::string_view part) {
    const CompiledRules& rules = compiledRules();
    std::string text(part);
    for (std::size_t i = 0; i < rewriteRules.size(); ++i) {
        text = replaceAll(rules[i], rewriteRules[i].replacement, text);
    }
    return text;
}

} // namespace tavrelo

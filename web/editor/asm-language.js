// Highlighting of the D3-28 assembler's sources: labels, mnemonics and
// directives, registers, numbers, strings and character constants, comments.
// The mnemonics and register names are the assembler's own ("d328-asm-words",
// made from d328-asm --forms when the page is built).
import { StreamLanguage } from "@codemirror/language";

// The directives of the assembler (docs/assembler.md).
const DIRECTIVES = ["ORG", "EQU", "BYTE", "WORD", "DS", "TEXT", "INCLUDE"];

// A tokenizer for one line at a time; `words` is {mnemonics, registers, numbered}.
export function asmLanguage(words) {
  const mnemonics = new Set([...words.mnemonics, ...DIRECTIVES]);
  const registers = new Set(words.registers);
  const numbered = new RegExp(`^(${words.numbered.join("|")})\\d+$`);
  return StreamLanguage.define({
    name: "d328-asm",
    startState: () => ({ statement: false }),
    token(stream, state) {
      if (stream.sol()) state.statement = false;
      if (stream.eatSpace()) return null;
      if (stream.peek() === ";") {
        stream.skipToEnd();
        return "comment";
      }
      if (stream.match(/^"(?:[^"\\]|\\.)*"?/)) return "string";
      if (stream.match(/^'(?:[^'\\]|\\.)'?/)) return "string";
      if (stream.match(/^(?:0x[0-9a-f]+|0b[01]+|\$[0-9a-f]+|[0-9][0-9a-f]*h\b|[0-9]+)/i)) return "number";
      const word = stream.match(/^\.?[A-Za-z_\u0400-\u04ff][\w.\u0400-\u04ff]*/);
      if (word) {
        const text = word[0];
        // A label: a name with a colon at the start of the statement.
        if (!state.statement && stream.eat(":")) return "labelName";
        const upper = text.toUpperCase();
        if (!state.statement && mnemonics.has(upper)) {
          state.statement = true;
          return "keyword";
        }
        // EQU and = after a constant's name.
        if (upper === "EQU") return "keyword";
        if (registers.has(upper) || numbered.test(upper)) return "variableName.special";
        return state.statement ? "variableName" : "labelName";
      }
      stream.next();
      return "operator";
    },
    languageData: { commentTokens: { line: ";" } },
  });
}

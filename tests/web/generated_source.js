// A generated assembler source of a given number of lines, of the kinds a
// program has: labels and local labels, constants and expressions,
// register and number instructions, branches back and forward, data,
// text and comments. Every line assembles; no data byte is 92, the code of
// END, which would end the program record.
"use strict";

function generatedSource(lineCount) {
  const lines = ["; generated source", "        ORG 0", "N       EQU 10", "STEP    = N / 2 + 1"];
  let block = 0;
  while (lines.length + 10 < lineCount) {
    const b = block++;
    lines.push(
      `part${b}:  MOV X,C${10 + (b % 150)}          ; block ${b}`,
      `.loop:   MOV C${10 + ((b + 1) % 150)},X`,
      "        ADD X,C11",
      `        MOV #${b % 256},S${b % 16}`,
      "        MUL X,C10               ; product",
      `        SOBZ R08 .done`,
      "        BR .loop",
      `.done:   MOV X,Y`,
      `        BYTE ${b % 90}, N+STEP, 'A'`,
      `        TEXT "БЛОК ${b}"`);
  }
  while (lines.length < lineCount - 1) lines.push("        MOV X,Y");
  lines.push("        END");
  return lines.join("\n") + "\n";
}

module.exports = { generatedSource };

#pragma once
// The answer of a confirmation or text prompt.

enum DialogueResult
{
	ResultCancel = 0,
	ResultOkay = 1
};

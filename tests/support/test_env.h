#pragma once
// Called before and after the application object is made in every test program.
void qveTestPrepareEnvironment();
void qveTestPrepareApplication();

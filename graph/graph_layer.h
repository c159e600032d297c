// Draws the navigation graph: its links and its node dots.
#pragma once

// Node by node: its links to higher-numbered nodes, then its dot.
void drawGraph();
// The links of node index that lead to higher-numbered nodes, so that a
// connection stored in both its nodes is drawn once.
void drawNodeLinks(int index);
// Dark red between nodes of one polygon (its sides), light grey otherwise.
void drawLink(int a, int b);

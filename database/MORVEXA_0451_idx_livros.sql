-- The controlled-drug books sum each medicine's exits and initial loads
-- of a period: the item columns of those lines get their own indexes.
CREATE INDEX IX_SAIDAS2_CODPECA ON SAIDAS2 (CODPECA)^
CREATE INDEX IX_IMPL2_CODPECA ON IMPL2 (CODPECA)^

-- The referral centre's reports read the requests of a referral period.

CREATE INDEX IX_CENTRALAGENDA_DATAENC ON CENTRALAGENDA (DATAENC)^

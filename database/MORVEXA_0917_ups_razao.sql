-- The first unit of a database made before the creation program filled the
-- unit's legal name had its trade name only, so the units' search listed it
-- without a name: it takes its trade name as its legal name. Units whose
-- legal name was typed keep it.

UPDATE UPS SET RAZAO = NFAN
 WHERE COD = 1 AND (RAZAO IS NULL OR TRIM(RAZAO) = '') AND NFAN IS NOT NULL^

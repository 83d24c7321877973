-- Merging two patients who are both passengers of the same trip: the merge
-- moves the removed patient's trip places to the kept one, and a trip can
-- hold a patient once (PK_RESXPAC), so the removed patient's place on a trip
-- the kept one already has goes first. The merge logs itself in TROCAPAC
-- before it moves any row, which is when this runs; the trip then keeps the
-- kept patient's own place, with his reason, destination and companion.
CREATE TRIGGER TG_TROCAPAC_RESXPAC FOR TROCAPAC
ACTIVE AFTER INSERT POSITION 0
AS
BEGIN
  DELETE FROM RESXPAC e
   WHERE e.CODPAC = NEW.ELIMINADO
     AND EXISTS (SELECT 1 FROM RESXPAC k WHERE k.CODRES = e.CODRES AND k.CODPAC = NEW.SELECIONADO);
END^

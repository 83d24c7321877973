/*
 * Lays out two printed forms with their fixed wording and keeps pointers to the items whose text
 * changes from one appointment to the next. Neither form reads a dataset here: everything sits in
 * one title band at fixed positions, and the values are to be written through the public pointers
 * between construction and printing. LinhaSexo and LinhaTipo build lines with the X already in
 * place; the landscape form takes its starting kind line from LinhaTipo.
 */
#include "UCentralCartas.h"

#include "fCustomRel.h"

namespace {
// Takes a literal only, since QStringLiteral builds the string at compile time. The namespace does
// not confine a macro: it holds to the end of the file.
#define S QStringLiteral
} // namespace

TqrCentralSubstituicao::TqrCentralSubstituicao()
{
    Caption = S("Substituição de Consulta");
    TReportBand& t = TitleBand(250);
    t.AddLabel(0, 4, 190, 6, S("SECRETARIA MUNICIPAL DE SAÚDE")).center().bold().size(12);
    // The pointer is taken from the end of the chain, so center() and bold() have to return the
    // item itself and not a copy.
    qrlMunicipio = &t.AddLabel(0, 12, 190, 6, QString()).center().bold();
    t.AddLabel(0, 22, 190, 6, S("Substituição de Consulta")).center().bold().size(11);
    qrmTexto = &t.AddMemo(10, 40, 170, 30, QString());
    // From here to the room, caption and value share one label. Text set later replaces the
    // caption too, so it has to be included again.
    qrlHorario = &t.AddLabel(10, 80, 170, 6, S("Horário da consulta:"));
    qrlNumero = &t.AddLabel(10, 88, 170, 6, S("Número da consulta:"));
    qrlServico = &t.AddLabel(10, 96, 170, 6, S("Serviço Referenciado:"));
    qrlLocal = &t.AddLabel(10, 104, 170, 6, S("Local:"));
    qrlSala = &t.AddLabel(10, 112, 170, 6, S("Sala:"));
    t.AddLabel(10, 130, 170, 6, S("Sem mais a acrescentar, agradecemos."));
    // The signature rule runs from 60 to 130, centred on 95, the middle of the 190 wide label
    // below it.
    t.AddLine(60, 170, 130, 170);
    t.AddLabel(0, 172, 190, 6, S("Agente Administrativo")).center();
}

TqrCentralSubstPac::TqrCentralSubstPac()
{
    Caption = S("Documento de Substituição de Pacientes");
    // The two copies reach 275 across, more than the 190 used by the portrait letter.
    Page.Orientation = TPageOrientation::Landscape;
    TReportBand& t = TitleBand(185);
    const TBrasaoSessao brasao = BrasaoSessao();
    // Draws the same form twice, 140 apart and 135 wide: copy 0 spans 0 to 135 and copy 1 spans
    // 140 to 275, leaving a gutter of 5. Positions inside the loop must stay relative to x, and a
    // new value needs its pointer stored under [c], or one copy prints without it.
    for (int c = 0; c < 2; ++c) {
        const qreal x = c * 140;
        const qreal w = 135;
        // With no crest the picture is left out, but the headings keep their indent of 16.
        if (!brasao.Figura.isNull()) t.AddPicture(x, 0, 14, 14, brasao.Figura).fit(TPictureFit::KeepAspect);
        qrlPrefeitura[c] = &t.AddLabel(x + 16, 1, w - 16, 5, QString()).bold();
        t.AddLabel(x + 16, 6, w - 16, 5, S("SECRETARIA MUNICIPAL DE SAÚDE")).bold();
        t.AddLabel(x, 16, w, 5, S("DOCUMENTO DE SUBSTITUIÇÃO DE PACIENTES")).center().bold();
        // The frame ends at 22 + 158 = 180, inside the band of 185. Value labels stop 2 short of
        // its right edge, for example 30 + (135 - 32) = 133.
        t.AddRect(x, 22, w, 158);
        t.AddLabel(x + 2, 24, w - 4, 5, S("ENCAMINHAMOS O(A) PACIENTE:")).bold();
        qrlNomePac[c] = &t.AddLabel(x + 2, 29, w - 4, 5, QString());
        t.AddLabel(x + 2, 34, 28, 5, S("CPF e/ou RG:"));
        qrlDocPac[c] = &t.AddLabel(x + 30, 34, w - 32, 5, QString());
        t.AddLabel(x + 2, 39, 28, 5, S("NOME DA MÃE:"));
        qrlMaePac[c] = &t.AddLabel(x + 30, 39, w - 32, 5, QString());
        t.AddLabel(x + 2, 44, 42, 5, S("DATA DE NASCIMENTO:"));
        qrlNascPac[c] = &t.AddLabel(x + 44, 44, 30, 5, QString());
        qrlSexoPac[c] = &t.AddLabel(x + 78, 44, 55, 5, QString());
        t.AddLabel(x + 2, 52, w - 4, 5, S("EM SUBSTITUIÇÃO DO(A) PACIENTE:")).bold();
        qrlNomeDes[c] = &t.AddLabel(x + 2, 57, w - 4, 5, QString());
        t.AddLabel(x + 2, 62, 28, 5, S("CPF e/ou RG:"));
        qrlDocDes[c] = &t.AddLabel(x + 30, 62, w - 32, 5, QString());
        t.AddLabel(x + 2, 67, 28, 5, S("NOME DA MÃE:"));
        qrlMaeDes[c] = &t.AddLabel(x + 30, 67, w - 32, 5, QString());
        t.AddLabel(x + 2, 72, 42, 5, S("DATA DE NASCIMENTO:"));
        qrlNascDes[c] = &t.AddLabel(x + 44, 72, 30, 5, QString());
        qrlSexoDes[c] = &t.AddLabel(x + 78, 72, 55, 5, QString());
        // Starts with the consultation marked, so an examination shows properly only after this
        // text is replaced.
        qrlTipo[c] = &t.AddLabel(x + 2, 80, w - 4, 5, CentralCartas::LinhaTipo(0));
        t.AddLabel(x + 2, 85, 30, 5, S("ESPECIALIDADE:"));
        qrlEspec[c] = &t.AddLabel(x + 32, 85, w - 34, 5, QString());
        t.AddLabel(x + 2, 90, 12, 5, S("DATA:"));
        qrlData[c] = &t.AddLabel(x + 14, 90, 25, 5, QString());
        t.AddLabel(x + 42, 90, 18, 5, S("HORÁRIO "));
        qrlHora[c] = &t.AddLabel(x + 60, 90, 20, 5, QString());
        t.AddLabel(x + 2, 95, 42, 5, S("Nro do AGENDAMENTO:"));
        qrlNumAgend[c] = &t.AddLabel(x + 44, 95, 40, 5, QString());
        t.AddLabel(x + 2, 100, 14, 5, S("LOCAL:"));
        qrlLocal[c] = &t.AddLabel(x + 16, 100, w - 18, 5, QString());
        t.AddLabel(x + 2, 105, 24, 5, S("SEQUÊNCIA: "));
        qrlSequencia[c] = &t.AddLabel(x + 26, 105, 40, 5, QString());
        t.AddLabel(x + 2, 112, w - 4, 5, S("JUSTIFICATIVA DA SUBSTITUIÇÃO")).bold();
        // The justification has 25 of height, from 117 to 142, just above the next caption at 144.
        qrmJustif[c] = &t.AddMemo(x + 2, 117, w - 4, 25, QString());
        t.AddLabel(x + 2, 144, 60, 5, S("UNIDADE BÁSICA DE SAÚDE")).bold();
        qrlUnidade[c] = &t.AddLabel(x + 2, 149, 70, 5, QString());
        t.AddLabel(x + 80, 149, 50, 5, S("ASSINATURA E CARIMBO"));
        t.AddLabel(x + 2, 157, 70, 5, S("RESPONSÁVEL PELA SUBSTITUIÇÃO:")).bold();
        qrlResponsavel[c] = &t.AddLabel(x + 2, 162, w - 4, 5, QString());
        t.AddLabel(x + 2, 168, 22, 5, S("MATRÍCULA:"));
        qrlMatricula[c] = &t.AddLabel(x + 24, 168, 50, 5, QString());
    }
}

namespace CentralCartas {

QString LinhaSexo(const QString& sexo)
{
    // Trimming lets a padded "M " count as male. The comparison is case sensitive, and an empty
    // value falls to the female side.
    return sexo.trimmed() == S("M") ? S("Sexo ( X ) M  (   ) F") : S("Sexo (   ) M  ( X ) F");
}

QString LinhaTipo(int tipo)
{
    // Both variants have the same number of characters, so only the X changes place. A kind of 2
    // marks EXAME just as 1 does.
    return tipo != 0 ? S("CONSULTA (   )                         EXAME ( X )")
                     : S("CONSULTA ( X )                         EXAME (   )");
}

} // namespace CentralCartas

// Printing of a consultation's prescriptions: the model of the prescription
// type chooses the fixed layout (simple or special control) or a document of
// the report generator, which reads the saved consultation.
#include "UConsultaMedica.h"
#include "UConsultaMedicaInterno.h"

#include "Db.h"
#include "ReportEngine.h"
#include "ReportPreview.h"
#include "ReportGenerator.h"
#include "UEmissReceita.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoGeralDatas.h"

#include <QComboBox>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

using namespace consulta_interno;

namespace {

// "##.###.###/####-##": the digits into the mask, blanks where they run out.
QString formataCNPJ(const QString& valor)
{
    // Non-digits go first, so a value stored with or without punctuation prints alike. The ten
    // digits 1234567890 come out as "12.345.678/90  -  ". Past the mask's fourteen places further
    // digits are dropped.
    QString digitos;
    for (const QChar c : valor)
        if (c.isDigit()) digitos += c;
    const QString mascara = QStringLiteral("##.###.###/####-##");
    QString r;
    int i = 0;
    for (const QChar m : mascara) {
        if (m == QLatin1Char('#')) r += i < digitos.size() ? digitos.at(i++) : QLatin1Char(' ');
        else r += m;
    }
    return r;
}

// Builds the closing line, such as "City,weekday , 05 de month de 2024.". The day is padded to two
// digits, and the date is the session's, not the moment of printing. Without dmConexao the city is
// blank and the line starts at the comma.
QString localEData()
{
    const QDate d = dataSessao();
    const QString cidade = dmConexao ? dmConexao->NomeCidade : QString();
    return cidade + QStringLiteral(",") + TFuncaoGeral::DiaSemana(d, true, false) + QStringLiteral(" , ")
           + QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0')) + QStringLiteral(" de ")
           + TFuncaoGeral::NomeMes(d.month()) + QStringLiteral(" de ") + QString::number(d.year())
           + QStringLiteral(".");
}

// A number in "general format": no trailing zeros, decimal comma.
QString numeroGeral(double v)
{
    // The Brazilian locale groups thousands with a dot, which is removed here, so 1200 gives
    // "1200" while 1.5 still gives "1,5".
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'g', 15).remove(QLatin1Char('.'));
}

} // namespace

void TfrmConsultaMedica::btnImprRec_SimplClick() { ImprimeReceita(1); }
void TfrmConsultaMedica::btnImprRec_ContrClick() { ImprimeReceita(2); }

// Here tipo is the button: 1 for simple, 2 for special control. The checks run from cheap to
// costly, and each failure tells the user and stops before anything is saved or printed.
void TfrmConsultaMedica::ImprimeReceita(int tipo)
{
    if (!cdsReceita->Active() || cdsReceita->IsEmpty() || !cdsMedicam->Active() || cdsMedicam->IsEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Nenhuma Receita ou Medicamento para esta Consulta"));
        return;
    }
    cdsMedicam->CheckBrowseMode();
    mostraMedicamentosDaReceita();
    // The model is read from the chosen prescription's own medicines; one
    // without any has nothing to print.
    const int escolhidaAntes = cboxReceita->currentIndex();
    // Scans the rows by their RECEITAMED_COD instead of moving the cursor, so the current medicine
    // stays where it was. With no prescription chosen the scan is skipped, and the index test
    // further down reports it.
    if (escolhidaAntes >= 0 && escolhidaAntes < cboxRecAux.size()) {
        const qint64 receita = cboxRecAux[escolhidaAntes].toLongLong();
        const int coluna = cdsMedicam->FieldByName(QStringLiteral("RECEITAMED_COD"))->Index();
        bool temMedicamento = false;
        for (int i = 0; i < cdsMedicam->RecordCount() && !temMedicamento; ++i)
            temMedicamento = cdsMedicam->RowValue(i, coluna).toLongLong() == receita;
        if (!temMedicamento) {
            TFuncaoGeral::Mensagem(QStringLiteral("Nenhuma Receita ou Medicamento para esta Consulta"));
            return;
        }
    }
    // The model belongs to the prescription type of the current medicine row, which is why the
    // medicines must already be those of the chosen prescription.
    const QVariant modeloLido = Conexao()->selectValue(QStringLiteral("Select Modelo from TpRecMedica where Cod = ?"),
                                                       {cdsMedicam->Value(QStringLiteral("TPRECEITA_COD"))});
    // A missing, blank or non-numeric model counts as 0, which the next test reports as a type
    // with no model selected.
    bool ok = false;
    int modelo = modeloLido.toString().trimmed().toInt(&ok);
    if (!ok) modelo = 0;
    const QString nome = cdsReceita->FieldByName(QStringLiteral("NOME"))->AsString();
    if (modelo == 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Selecionar Modelo para Receita ") + nome);
        return;
    }
    // Each button accepts two models: its own number for the fixed layout and that number plus 4
    // for the report generator. Button 1 takes 1 and 5, button 2 takes 2 and 6; model 6 on button
    // 1 is refused with the type's name.
    if (modelo != tipo && modelo != tipo + 4) {
        TFuncaoGeral::Mensagem(QStringLiteral("Este botão não imprime este Modelo (") + nome + QStringLiteral(")"));
        return;
    }
    // The fixed layouts print from the datasets in memory, so models 1 and 2 go on without a save.
    // The generator gets just a code and reads the rest from the database, so pending work must be
    // written first.
    if (modelo > 4 && !GravaAntesDeImprimir()) return;
    // Read again on purpose: the save may have emptied and refilled the combo, so the index taken
    // at the start can be stale.
    const int escolhida = cboxReceita->currentIndex();
    if (escolhida < 0 || escolhida >= cboxRecAux.size()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Nenhuma Receita selecionada"));
        return;
    }
    if (modelo == 1) {
        ImprimeReceitaSimples();
    } else if (modelo == 2) {
        ImprimeReceitaControlada();
    } else {
        // The document is found by the names of the form and of the button, so renaming either
        // object would detach the documents registered under it.
        QPushButton* botao = tipo == 1 ? btnImprRec_Simpl : btnImprRec_Contr;
        ReportGenerator()->Imprimir(objectName(), botao->objectName(), QString(), {QStringLiteral("CODIGO")},
                                    {cboxRecAux[escolhida].toLongLong()});
    }
}

// Returns true when nothing was pending, or when the save worked and the same consultation and
// prescription are on screen again. On false the caller must not print.
bool TfrmConsultaMedica::GravaAntesDeImprimir()
{
    const bool pendente = emEdicao(cdsConsulta) || (cdsReceita->Active() && (emEdicao(cdsReceita) || cdsReceita->ChangeCount() > 0))
                          || (cdsMedicam->Active() && (emEdicao(cdsMedicam) || cdsMedicam->ChangeCount() > 0));
    if (!pendente) return true;
    // The prescription's code is kept, not its index, because a successful save clears the screen
    // and with it cboxRecAux.
    const int escolhida = cboxReceita->currentIndex();
    const QString receita = escolhida >= 0 && escolhida < cboxRecAux.size() ? cboxRecAux[escolhida] : QString();
    if (!SalvaPendencias(false)) return false;
    // The code may have moved on at the insert (another workstation took it).
    const qint64 cod = codigoDe(edtCodCons->text());
    if (emEdicao(cdsConsulta)) cdsConsulta->Cancel();
    if (!localizaConsulta(cod)) {
        TFuncaoGeral::Mensagem(QStringLiteral("Favor posicionar na consulta para fazer impressão"));
        return false;
    }
    CarregaConsulta();
    pgctrlConsulta->setCurrentWidget(tbshtReceitas);
    pgctrlReceitas->setCurrentWidget(tbshtMedicamentos);
    // If the code is not in the reloaded list, the selection the reload made is left as it is.
    const int i = cboxRecAux.indexOf(receita);
    if (i >= 0) {
        cboxReceita->setCurrentIndex(i);
        cboxReceitaClick();
    }
    return true;
}

namespace {

// The unit's data printed under the coat of arms.
void dadosUnidade(DbConnection* c, TDadosReceita& d, bool semNumeroSemEndereco)
{
    // The join on 1 = 1 attaches the director's row to the unit without a real relation between
    // the tables. Just the first row of the result is used.
    const auto l = c->select(QStringLiteral("select p.diretor2, u.cpfcnpj, r.nome_ruas, u.num, b.nome_bairros "
                                            "from ups u left join ruas r on r.codi_ruas = u.lograd "
                                            "left join bairros b on b.codi_bairros = u.bairro "
                                            "left join prefeitura p on 1 = 1 where u.cod = ?"),
                             {codigoDe(unidadeSessao())});
    d.Prefeitura = dmConexao ? dmConexao->PrefeituraNome : QString();
    if (l.isEmpty()) return;
    d.Diretor = l[0][0].toString();
    d.CNPJ = QStringLiteral("CNPJ.: ") + formataCNPJ(l[0][1].toString());
    const QString numero = l[0][3].toString().trimmed();
    // The flag separates the two layouts: special control leaves the whole address blank when the
    // unit has no number, the simple one prints it with a space in the number's place, as in
    // "Street,   - District".
    if (numero.isEmpty() && semNumeroSemEndereco) return;
    d.EnderecoUnidade = l[0][2].toString() + QStringLiteral(", ") + (numero.isEmpty() ? QStringLiteral(" ") : numero)
                        + QStringLiteral(" - ") + l[0][4].toString();
}

// The columns of the medicine rows both fixed layouts print.
const QStringList camposMedicamento = {QStringLiteral("NOMEABR"), QStringLiteral("POSO"), QStringLiteral("QT"),
                                       QStringLiteral("DIAS")};

// What both fixed layouts print: the current prescription's medicines, its
// note, the doctor, the patient, the unit and the place and date.
TDadosReceita dadosComuns(TClientDataSet* receitas, TClientDataSet* medicamentos, DbConnection* c,
                          const QString& medico, const QString& paciente, bool semNumeroSemEndereco)
{
    TDadosReceita d;
    const qint64 receita = receitas->Value(QStringLiteral("COD")).toLongLong();
    const int coluna = medicamentos->FieldByName(QStringLiteral("RECEITAMED_COD"))->Index();
    for (int i = 0; i < medicamentos->RecordCount(); ++i) {
        if (medicamentos->RowValue(i, coluna).toLongLong() != receita) continue;
        QVariantList l;
        // The values follow the order of camposMedicamento, the same list the callers give to
        // TListReportSource, so name and value stay paired by position.
        for (const QString& f : camposMedicamento) l << medicamentos->RowValue(i, medicamentos->FieldByName(f)->Index());
        d.Medicamentos << l;
    }
    dadosUnidade(c, d, semNumeroSemEndereco);
    d.Observacao = receitas->FieldByName(QStringLiteral("OBSV"))->AsString();
    d.Medico = medico;
    d.Paciente = paciente;
    d.LocalData = localEData();
    return d;
}

} // namespace

void TfrmConsultaMedica::ImprimeReceitaSimples()
{
    const TDadosReceita d = dadosComuns(cdsReceita, cdsMedicam, Conexao(), edtNomeDoutor->text(), dbedtNomePac->text(), false);
    // The layout is built first because the row source takes the layout's own sdsImpressao.
    TfrmqrEmissReceitaSimples layout(d);
    TListReportSource linhas(camposMedicamento, layout.sdsImpressao);
    TReportOutput::Preview(layout.qrpReceita.Render(linhas), this);
}

void TfrmConsultaMedica::ImprimeReceitaControlada()
{
    TDadosReceita d = dadosComuns(cdsReceita, cdsMedicam, Conexao(), edtNomeDoutor->text(), dbedtNomePac->text(), true);
    const QVariant retirada = cdsReceita->Value(QStringLiteral("DTRETIR"));
    // A null date leaves its sentence out instead of printing an empty date.
    if (!retirada.isNull())
        d.Retirada = QStringLiteral("Para retirada no posto a partir de  ") + textoData(retirada);
    // VALID is divided by 30 to be shown in months: 90 prints "3 meses" and 45 prints "1,5 meses".
    const QVariant elaboracao = cdsReceita->Value(QStringLiteral("DTELAB"));
    if (!elaboracao.isNull())
        d.Elaboracao = QStringLiteral("Esta receita foi elaborada do dia ") + textoData(elaboracao)
                       + QStringLiteral(", com medicamentos para serem usados por ")
                       + numeroGeral(cdsReceita->Value(QStringLiteral("VALID")).toDouble() / 30.0)
                       + QStringLiteral(" meses");
    // Left joins keep the patient's row when street, district or city is not registered; those
    // pieces then print empty between their separators.
    const auto end = Conexao()->select(
        QStringLiteral("select r.nome_ruas, p.nume_pacientes, b.nome_bairros, c.nome_cidades from pacientes p "
                       "left join ruas r on r.codi_ruas = p.codi_ruas left join bairros b on b.codi_bairros = p.codi_bairros "
                       "left join cidades c on c.codi_cidades = p.codi_cidades where p.codi_pacientes = ?"),
        {Paciente()});
    if (!end.isEmpty())
        d.EnderecoPaciente = end[0][0].toString() + QStringLiteral(", ") + end[0][1].toString() + QStringLiteral(" - ")
                             + end[0][2].toString() + QStringLiteral(" - ") + end[0][3].toString();
    d.CRM = RegistroProfissional;
    TfrmqrEmissReceitaControl layout(d);
    TListReportSource linhas(camposMedicamento, layout.sdsImpressao);
    TReportOutput::Preview(layout.qrpReceita.Render(linhas), this);
}

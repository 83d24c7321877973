/*
 * Runs the maintenance window of the three classification trees, with Membro choosing the
 * controls, the CONFIG mask and the deletion checks. CODRED is the key of a row, while the
 * structured code in CODIGO is optional for the classes and required for physical locations. The
 * code edit and the group combo are not data-bound: cdsCadastroAfterScroll fills them, typing
 * writes CODIGO back at once, and the group reaches its field only in SalvaPendencias. Saving
 * checks the entry here first and then against the whole table through ClassCodigo::Valida.
 * m_mascara has to be loaded before a code is shown or read.
 */
#include "UClassEstrut.h"

#include "DataBinding.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "USelecionaAoEntrar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
const char* const GrupoClasse = "GRUPO_CLASSE";
}

// Builds the window for one kind of tree on top of the inherited code and name controls. The group
// combo and the "use structured code" box are created for the two class trees only, so the other
// methods test both pointers before using them.
TfrmClassEstrut::TfrmClassEstrut(TMembroClasse membro, const QString& tabela, QWidget* parent)
    : TfrmCadFarmacia(tabela, QStringLiteral("CODRED"), QStringLiteral("NOME"), QStringLiteral("USU"), parent), Membro(membro)
{
    lblCodigo->setText(QStringLiteral("Código Reduzido:"));
    lblNome->setText(QStringLiteral("Nome:"));
    dbedtNome->setMaxLength(40);
    btnGravar->setText(QStringLiteral("&Gravar (F4)"));
    btnCancelar->setText(QStringLiteral("&Cancelar"));
    btnExcluir->setText(QStringLiteral("&Excluir"));
    DataBinding::bindEdit(dbedtCodigo, cdsCadastro, QStringLiteral("CODRED"));
    DataBinding::bindEdit(dbedtNome, cdsCadastro, QStringLiteral("NOME"));

    const bool classe = membro != TMembroClasse::LocalFisico;
    if (classe) {
        cboxGrupo = componente<QComboBox>(this, "cboxGrupo");
        AdicionaLinha(QStringLiteral("Grupo:"), {cboxGrupo});
    }
    gbEstrut = componente<QGroupBox>(this, "gbEstrut");
    auto* caixa = new QGridLayout(gbEstrut);
    if (classe) {
        dbchkUsaCodEstrut = componente<QCheckBox>(gbEstrut, "dbchkUsaCodEstrut");
        dbchkUsaCodEstrut->setText(QStringLiteral("Usar Código Estruturado"));
        DataBinding::bindCheckBox(dbchkUsaCodEstrut, cdsCadastro, QStringLiteral("USA_COD_ESTRUT"));
        caixa->addWidget(dbchkUsaCodEstrut, 0, 0, 1, 2);
    }
    dbedtCodEstrut = componente<QLineEdit>(gbEstrut, "dbedtCodEstrut");
    lblCodEstrut = rotulo(QStringLiteral("Código Estrut.:"), dbedtCodEstrut, gbEstrut, QStringLiteral("lblCodEstrut"));
    caixa->addWidget(lblCodEstrut, 1, 0);
    caixa->addWidget(dbedtCodEstrut, 1, 1);
    rgTipo = new TGrupoOpcoes(gbEstrut, QStringLiteral("rgTipo"), QStringLiteral("Tipo"),
                              {{QStringLiteral("&Analítica"), QStringLiteral("0")},
                               {QStringLiteral("&Sintética"), QStringLiteral("1")}},
                              cdsCadastro, QStringLiteral("TIPO"));
    if (membro == TMembroClasse::Medicamento)
        rgTipo->Caixa->setToolTip(QStringLiteral("ANALÍTICA: Não permite subcodigos\nSINTÉTICA:Permite subcodigos"));
    caixa->addWidget(rgTipo->Caixa, 2, 0, 1, 2);
    AdicionaLinha(QString(), {gbEstrut});

    // The signals used here (textEdited, activated, clicked) come from user action and not from
    // setText, setCurrentIndex or setChecked. Filling the controls while moving between records
    // therefore does not put the dataset into edit state.
    connect(dbedtCodEstrut, &QLineEdit::textEdited, this, &TfrmClassEstrut::dbedtCodEstrutChange);
    if (cboxGrupo) connect(cboxGrupo, QOverload<int>::of(&QComboBox::activated), this, &TfrmClassEstrut::cboxGrupoClick);
    if (dbchkUsaCodEstrut)
        connect(dbchkUsaCodEstrut, &QCheckBox::clicked, this, [this](bool on) {
            // A click is the user's change: the entry is being edited.
            if (!SomenteLeitura && cdsCadastro->Active() && !TFuncaoGeral::EmEdicao(cdsCadastro)) cdsCadastro->Edit();
            // Runs after Edit() on purpose: unticking the box clears CODIGO and TIPO only while
            // the dataset is being edited.
            HabilitaCodigoEstruturado(on);
        });
    TSelecionaAoEntrar::Em(this, {dbedtCodigo});
}

// Reads this tree's mask from its own column of Config. An empty result, from a missing row or a
// blank column, means free-form codes: the edit gets no input mask and the test for incomplete
// levels is skipped.
QString TfrmClassEstrut::Mascara() const
{
    const char* campo = Membro == TMembroClasse::Medicamento ? "CLASSMED"
                        : Membro == TMembroClasse::Material  ? "CLASSMAT"
                                                              : "CLASSLOCAL";
    if (TFuncaoGeral::AbreSQL3(QStringLiteral("Select ") + QLatin1String(campo) + QStringLiteral(" from Config")) <= 0)
        return QString();
    // SDS3 is a shared query dataset, so the value is taken right after AbreSQL3, before another
    // query can replace it.
    return dmGeral->SDS3->Fields().front()->AsString().trimmed();
}

// Tells whether the current record takes part in the tree. Without the checkbox, as for physical
// locations, the answer is always yes; otherwise it is the stored "S", and a closed dataset counts
// as no.
bool TfrmClassEstrut::usaEstrutura() const
{
    if (!dbchkUsaCodEstrut) return true;
    return cdsCadastro->Active() && cdsCadastro->FieldByName(QStringLiteral("USA_COD_ESTRUT"))->AsString() == QLatin1String("S");
}

void TfrmClassEstrut::FormShow(QObject* Sender)
{
    // The combo items and the mask are prepared before the inherited step, so that a scroll event
    // raised during it already finds what cdsCadastroAfterScroll needs.
    if (cboxGrupo) TFuncaoConfig::CarregaComboTabNome(QLatin1String(GrupoClasse), cboxGrupo, -1, 2);
    m_mascara = Mascara();
    dbedtCodEstrut->setInputMask(m_mascara.isEmpty() ? QString() : ClassCodigo::MascaraEdicao(m_mascara));
    TfrmCadFarmacia::FormShow(Sender);
}

void TfrmClassEstrut::cdsCadastroBeforeOpen(TClientDataSet& DataSet)
{
    TfrmCadFarmacia::cdsCadastroBeforeOpen(DataSet);
    // Assigned after the inherited handler so that this query is the one left in place: the whole
    // table, in order of reduced code.
    DataSet.CommandText = QStringLiteral("Select * from ") + m_tabela + QStringLiteral(" order by CodRed");
}

void TfrmClassEstrut::cdsCadastroAfterScroll(TClientDataSet& DataSet)
{
    TfrmCadFarmacia::cdsCadastroAfterScroll(DataSet);
    mostraCodigo();
    // On a record that is only being browsed this just enables or disables the controls; the
    // clearing inside HabilitaCodigoEstruturado needs edit state.
    if (dbchkUsaCodEstrut) HabilitaCodigoEstruturado(usaEstrutura());
    if (cboxGrupo)
        TFuncaoConfig::SelecionaComboTabNome(cboxGrupo, QLatin1String(GrupoClasse),
                                             cdsCadastro->FieldByName(QStringLiteral("GRUPO_COD"))->AsString(), QString());
}

// Shows the stored code with its separators put back: under "0.00.000", "101" appears as "1.01."
// followed by blank positions. Without a mask the trimmed code is shown as it is.
void TfrmClassEstrut::mostraCodigo()
{
    // Keeps the edit's signals quiet while it is filled, so that a display refresh is not mistaken
    // for a change by the user.
    const QSignalBlocker b(dbedtCodEstrut);
    const QString codigo = cdsCadastro->Active() ? cdsCadastro->FieldByName(QStringLiteral("CODIGO"))->AsString().trimmed()
                                                 : QString();
    dbedtCodEstrut->setText(m_mascara.isEmpty() ? codigo : ClassCodigo::TextoDoCodigo(m_mascara, codigo));
}

void TfrmClassEstrut::dbedtCodEstrutChange()
{
    if (SomenteLeitura || !cdsCadastro->Active()) return;
    if (!TFuncaoGeral::EmEdicao(cdsCadastro)) cdsCadastro->Edit();
    // With a mask, displayText() is needed because text() drops the blanks and would close the
    // gaps. Under "0.00.000" the display "1._1.___" gives "1 1", which still shows the missing
    // digit, whereas text() would have lost its position.
    const QString codigo = m_mascara.isEmpty() ? dbedtCodEstrut->text().trimmed()
                                               : ClassCodigo::CodigoDoTexto(m_mascara, dbedtCodEstrut->displayText());
    TField* f = cdsCadastro->FieldByName(QStringLiteral("CODIGO"));
    // An emptied edit is stored as null, not as an empty string.
    if (codigo.isEmpty()) f->Clear();
    else f->SetValue(codigo);
}

// Switches the code and type controls together. Switching off during an edit also discards both
// values, so a record that leaves the structure does not keep a code or type in the tree; outside
// an edit the data is left alone.
void TfrmClassEstrut::HabilitaCodigoEstruturado(bool on)
{
    lblCodEstrut->setEnabled(on);
    dbedtCodEstrut->setEnabled(on);
    rgTipo->Caixa->setEnabled(on);
    if (!on && TFuncaoGeral::EmEdicao(cdsCadastro)) {
        cdsCadastro->FieldByName(QStringLiteral("CODIGO"))->Clear();
        cdsCadastro->FieldByName(QStringLiteral("TIPO"))->Clear();
        mostraCodigo();
    }
}

void TfrmClassEstrut::cboxGrupoClick()
{
    // Only marks the record as being edited, so that SalvaPendencias sees a pending change; the
    // chosen group is looked up and stored there.
    if (!SomenteLeitura && cdsCadastro->Active() && !TFuncaoGeral::EmEdicao(cdsCadastro)) cdsCadastro->Edit();
}

void TfrmClassEstrut::NovoRegistro()
{
    if (SomenteLeitura || !cdsCadastro->Active()) return;
    // An edit in progress is discarded here without a question, so a caller that wants to keep it
    // must go through SalvaPendencias first.
    if (TFuncaoGeral::EmEdicao(cdsCadastro)) cdsCadastro->Cancel();
    TfrmCadFarmacia::NovoRegistro();
    // New class entries start outside the structure, and the disabled code and type controls below
    // match this "N".
    if (dbchkUsaCodEstrut) cdsCadastro->FieldByName(QStringLiteral("USA_COD_ESTRUT"))->SetValue(QStringLiteral("N"));
    if (cboxGrupo) cboxGrupo->setCurrentIndex(-1);
    mostraCodigo();
    if (dbchkUsaCodEstrut) HabilitaCodigoEstruturado(false);
    // The casts give the three branches one pointer type, which the conditional operator requires.
    // Typing starts at the checkbox for materials, the structured code for locations and the name
    // for medicines.
    FocaControle(Membro == TMembroClasse::Material ? static_cast<QWidget*>(dbchkUsaCodEstrut)
                 : Membro == TMembroClasse::LocalFisico ? static_cast<QWidget*>(dbedtCodEstrut)
                                                         : static_cast<QWidget*>(dbedtNome));
}

// Gathers every row of the table, the entry's own included, and hands them to ClassCodigo::Valida;
// a broken rule is shown at the code edit and blocks the save. The mask is read again, so the
// rules follow CONFIG as it stands at this moment.
bool TfrmClassEstrut::ValidaCodigoEstruturado()
{
    m_mascara = Mascara();
    QList<TContaEstrut> contas;
    // The order matters: Valida considers only the first matching parent row, which here is the
    // one with the lowest reduced code.
    const int n = TFuncaoGeral::AbreSQL2(QStringLiteral("Select CodRed, Codigo, Tipo from ") + m_tabela
                                         + QStringLiteral(" order by CodRed"));
    TClientDataSet* ds = dmGeral->SDS2;
    for (int i = 0; i < n; ++i, ds->Next()) {
        TContaEstrut c;
        c.CodRed = ds->FieldByName(QStringLiteral("CODRED"))->AsInteger();
        c.Codigo = ds->FieldByName(QStringLiteral("CODIGO"))->AsString();
        TField* t = ds->FieldByName(QStringLiteral("TIPO"));
        // A null type becomes -1 to keep it apart from 0, which means analytic and would trigger
        // the parent and sibling rules.
        c.Tipo = t->IsNull() ? -1 : t->AsInteger();
        contas << c;
    }
    TField* tipo = cdsCadastro->FieldByName(QStringLiteral("TIPO"));
    const QString erro = ClassCodigo::Valida(Membro, m_mascara, cdsCadastro->FieldByName(QStringLiteral("CODIGO"))->AsString(),
                                             cdsCadastro->FieldByName(QStringLiteral("CODRED"))->AsInteger(),
                                             tipo->IsNull() ? -1 : tipo->AsInteger(), contas);
    if (erro.isEmpty()) return true;
    TFuncaoGeral::Mensagem(erro, dbedtCodEstrut);
    return false;
}

// Returns true when the caller may move on: nothing was pending, the user declined and the changes
// were cancelled, or the record was saved. False means that a check or the save itself failed, and
// the checks leave the record in edit with the values typed so far.
bool TfrmClassEstrut::SalvaPendencias(bool Pergunta)
{
    Ativa();
    // 1.
    if (TFuncaoConfig::SemAlteracaoPendente(cdsCadastro, m_campoNome, Classe(), SomenteLeitura)) return true;
    // 2.
    if (Pergunta
        && Dialogs::message(TMsgIcon::Question, QStringLiteral("Salvar"), QStringLiteral("Deseja salvar o registro?"),
                            mbYes | mbNo)
               != mbYes) {
        cdsCadastro->Cancel();
        return true;
    }
    // 3. to 5.
    if (cdsCadastro->FieldByName(m_campoNome)->AsString().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Digite um nome para a conta"), dbedtNome);
        return false;
    }
    const bool estrutura = usaEstrutura();
    // The trimmed copy serves the empty test and the duplicate query. The level test further down
    // takes the field untrimmed, because a leading blank holds a position: under "0.0", " 1" is
    // incomplete, but cut to "1" it would pass.
    const QString codigo = cdsCadastro->FieldByName(QStringLiteral("CODIGO"))->AsString().trimmed();
    if (estrutura && cdsCadastro->FieldByName(QStringLiteral("TIPO"))->IsNull()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Escolha o tipo da conta"), rgTipo->Caixa);
        return false;
    }
    if (estrutura && codigo.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Digite o codigo estruturado da conta"), dbedtCodEstrut);
        return false;
    }
    // A level typed in part (a blank inside the code) has no place in the tree.
    if (estrutura && !m_mascara.isEmpty() && ClassCodigo::NivelIncompleto(m_mascara, cdsCadastro->FieldByName(QStringLiteral("CODIGO"))->AsString())) {
        TFuncaoGeral::Mensagem(QStringLiteral("Código estruturado incompleto: preencha todos os dígitos de cada nível."),
                               dbedtCodEstrut);
        return false;
    }
    // 6. The code goes as a bound parameter.
    if (cdsCadastro->State() == TDataSetState::dsInsert && !codigo.isEmpty()
        && TFuncaoGeral::AbreSQL2(QStringLiteral("Select first 1 1 from ") + m_tabela + QStringLiteral(" where Codigo = ?"),
                                  {codigo})
               > 0) {
        // Reached only on insert. For physical locations this is the one duplicate check, since
        // Valida leaves that rule out for them; for classes Valida also covers changed records.
        TFuncaoGeral::Mensagem(QStringLiteral("Este código já existe"), dbedtCodEstrut);
        return false;
    }
    // 7.
    if (estrutura && !ValidaCodigoEstruturado()) return false;
    // Before post: the group named in the combo.
    if (cboxGrupo) {
        const int seq = TFuncaoConfig::CampoTabNome(QLatin1String(GrupoClasse), cboxGrupo->currentText(), QStringLiteral("SEQ"));
        // A group name that is blank or not found leaves GRUPO_COD as it was.
        if (seq > 0) {
            if (!TFuncaoGeral::EmEdicao(cdsCadastro)) cdsCadastro->Edit();
            cdsCadastro->FieldByName(QStringLiteral("GRUPO_COD"))->SetValue(seq);
        }
    }
    // 8. A reduced code taken meanwhile moves to the next free one.
    return GravaRegistro(false);
}

// Settles the pending record first and gives up when that fails, since the search moves to another
// record. The column names registered here match the aliases in the SELECT, and the key that comes
// back is the reduced code.
void TfrmClassEstrut::spbtnPesqCodClick()
{
    Ativa();
    if (!SalvaPendencias(true)) return;
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Reduz"), QStringLiteral("Reduzido"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Estrut"), QStringLiteral("Estrutural"), QStringLiteral("E"), 60);
    QString chave;
    if (Membro == TMembroClasse::LocalFisico) {
        p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome da Classe"), QStringLiteral("E"), 250);
        chave = p->Pesquisa(QStringLiteral("Local Fisico"), QStringLiteral("Reduz"), QStringLiteral("Nome"),
                            QStringLiteral("Select CodRed as Reduz, Codigo as Estrut, Nome from Class_LocalFis order by Codigo"),
                            false);
    } else {
        p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome da Classe"), QStringLiteral("E"), 220);
        p->AdicionaColuna(QStringLiteral("Tipo"), QStringLiteral("Tipo"), QStringLiteral("C"), 35);
        chave = p->Pesquisa(Membro == TMembroClasse::Medicamento ? QStringLiteral("Classe de Medicamentos")
                                                                 : QStringLiteral("Classe de Material"),
                            QStringLiteral("Reduz"), QStringLiteral("Nome"),
                            QStringLiteral("Select CodRed as Reduz, Codigo as Estrut, Nome, "
                                           "case when Tipo = 0 then 'A' else 'S' end as Tipo from ")
                                + m_tabela + QStringLiteral(" order by Nome"),
                            false);
    }
    LocalizaOuNovo(chave);
}

void TfrmClassEstrut::btnCancelarClick()
{
    Ativa();
    // Cancelling comes first, so that btnGravarClick runs with the changes already dropped instead
    // of saving them.
    cdsCadastro->Cancel();
    btnGravarClick();
}

// Deletes the current record after checking that no medicine or material refers to it and asking
// the user. Each guard names a table, its referring column and the message for that case.
void TfrmClassEstrut::btnExcluirClick()
{
    Ativa();
    if (SomenteLeitura || !cdsCadastro->Active() || cdsCadastro->IsEmpty()) return;
    const QString codigo = dbedtCodigo->text().trimmed();
    // A row still being inserted is not in the table yet, so there is nothing to delete.
    if (codigo.isEmpty() || cdsCadastro->State() == TDataSetState::dsInsert) return;
    QList<TGuardaExclusao> guardas;
    switch (Membro) {
    case TMembroClasse::Medicamento:
        guardas = {{QStringLiteral("MEDIC"), QStringLiteral("CLASSE"),
                    QStringLiteral("Essa Classificação está vinculada á um Medicamento")}};
        break;
    case TMembroClasse::Material:
        guardas = {{QStringLiteral("MATERIAL"), QStringLiteral("CLASSIF"),
                    QStringLiteral("Essa Classificação está vinculada á um Material")}};
        break;
    case TMembroClasse::LocalFisico:
        guardas = {{QStringLiteral("MEDIC"), QStringLiteral("LFIS"),
                    QStringLiteral("Existe Medicamento cadastrado para este Local Fisico, Impossivel Excluir")},
                   {QStringLiteral("MATERIAL"), QStringLiteral("LOCALF"),
                    QStringLiteral("Existe Material cadastrado para este Local Fisico, Impossivel Excluir")}};
        break;
    }
    // References are looked up by reduced code, not by structured code, and the test comes before
    // the question so that the user is not asked about a deletion that cannot go ahead.
    if (CodigoEmUso(guardas, codigo.toLongLong())) return;
    if (Dialogs::message(TMsgIcon::Warning, QStringLiteral("Excluir"), QStringLiteral("Excluir o registro ?"), mbYes | mbNo)
        == mbNo)
        return;
    ExcluiRegistro();
}
